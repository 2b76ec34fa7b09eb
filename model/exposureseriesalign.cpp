// Alignment of the series.
#include "model/exposureseries.h"

// The alignment is not part of the model yet: the exposures stay as loaded.
void CExposureSeries::AlignAndOptimizeFromDialog(CExposure* only, bool bUnused)
{
    (void)only;
    (void)bUnused;
}
