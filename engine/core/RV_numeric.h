// Float-to-int conversion for values that come from outside (slider slots,
// weights): defined for every float.
#pragma once

// Truncation toward zero; a value that is not a number gives 0, values beyond
// the int range saturate.
inline int RV_truncToInt(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)  // the largest float below 2^31
        return 2147483647;
    if (v <= -2147483648.0f)
        return -2147483647 - 1;
    return (int)v;
}
