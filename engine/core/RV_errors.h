// Result codes of the engine. Every engine function that can fail returns
// one of these; new codes are added here and nowhere else.
#pragma once

enum ERVResult
{
    RV_OK = 0,
    RV_ERR_NOMEM = -1,          // allocation failed (operators: also missing texture or input)
    RV_ERR_NOBUFFER = -2,       // a required buffer is missing
    RV_ERR_UNUSABLE = -3,       // image unusable for alignment
    RV_ERR_NOTHING_TO_DO = -4,  // the exposure already agrees with the reference
    RV_ERR_NOT_FOUND = -5,      // an alignment search found no (good enough) transformation
    RV_ERR_WRONG_SIZE = -6,     // a buffer or bitmap does not match the size or kind it is used as
    RV_ERR_TOO_SMALL = -7,      // the image is smaller than the operator needs; nothing written
    RV_ERR_NO_KERNEL = -100     // unknown kernel name, or a kernel without an implementation
};
