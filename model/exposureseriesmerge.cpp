// The merge of the series into its HDR result.
#include "model/exposureseries.h"

// The merge operators are not part of the model yet: nothing is computed.
bool CExposureSeries::HDR(bool bForce, bool bUnused)
{
    (void)bForce;
    (void)bUnused;
    return false;
}
