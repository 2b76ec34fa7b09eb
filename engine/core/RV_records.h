// The four plain records that cross the engine's boundary.
//
// RV_Params is handed to every operator; its layout equals the kernel
// source's `struct Params` and is treated by callers as an array of floats:
// parameter slot k starts at float index 120 + 256 * k.
#pragma once

#include <cstddef>
#include <cstdint>

struct FIBITMAP;

enum
{
    RV_PARAM_SLOTS = 10,
    RV_PARAM_SLOT_SIZE = 256,
    RV_PARAM_FIRST_SLOT_FLOAT = 120,
    RV_LX_SIZE = 1001,
    RV_LX_CENTER = 500,
    RV_GEOMETRY_SETS = 32,
    RV_SPLINE_SEGMENTS = 7,
    RV_HDR_MAX_IMAGES = 19
};

struct RV_Params
{
    int32_t loopstep;                 // 1 maximal .. 4 low quality
    float lumr, lumg, lumb;           // luminance weights
    float lummin, lummax;             // scratch of the point operators
    float previewscalingfactor;       // 0..1, preview size over full size
    float kernel_exponent;            // superquadric kernel shape, 0.01..999
    float anim_count;
    float gpu_loopstep_mulitplier;
    float cpu_loopstep_mulitplier;    // loop-step divisor, at least 1
    float unit_kernel_multiplier;
    float tmedgeprotectexp;
    float tmedgeprotectmul;
    int32_t panoramamode;
    int32_t geometry_needed;
    int32_t geometry_addidx[RV_GEOMETRY_SETS];
    int32_t geometry_addam;
    int32_t geometry_subidx[RV_GEOMETRY_SETS];
    int32_t geometry_subam;
    int32_t width, height;
    int32_t y_offset;
    float a[RV_SPLINE_SEGMENTS], b[RV_SPLINE_SEGMENTS], c[RV_SPLINE_SEGMENTS],
        d[RV_SPLINE_SEGMENTS], xp[RV_SPLINE_SEGMENTS];
    float p[RV_PARAM_SLOTS][RV_PARAM_SLOT_SIZE];  // parameter slots
    int16_t lx[RV_LX_SIZE];           // kernel half-width per row offset, index 500 + ky
    int32_t depthmapwidth, depthmapheight;
    void* depthmap;
};

static_assert(sizeof(void*) == 8, "the parameter block assumes 64-bit pointers");
static_assert(sizeof(RV_Params) == 12744, "RV_Params must match the kernel source's layout");
static_assert(offsetof(RV_Params, p) == RV_PARAM_FIRST_SLOT_FLOAT * sizeof(float),
              "parameter slots start at float 120");

// Float view of a parameter block: slot k element e.
inline float& RV_Slot(RV_Params& params, int slot, int element = 0)
{
    return params.p[slot][element];
}
inline float RV_Slot(const RV_Params& params, int slot, int element = 0)
{
    return params.p[slot][element];
}

// The by-value record of one stripe task (seven machine words).
struct TaskFuncParams
{
    int32_t xstart, xend;
    int32_t ystart, yend;
    int32_t stripe, stripes;
    int64_t spare1, spare2;
    RV_Params* params;
    void* values;      // the running operation's value block
};

// The merge record of an exposure series. Slots are filled from 0 without gaps.
struct RV_HDR_DATA
{
    int32_t width;
    int32_t height;
    uint16_t* images[RV_HDR_MAX_IMAGES];
    uint16_t* weights[RV_HDR_MAX_IMAGES];
    int16_t* ghosts[RV_HDR_MAX_IMAGES];
    int32_t synthetic[RV_HDR_MAX_IMAGES];
    float globalweights[RV_HDR_MAX_IMAGES];
    float averages[RV_HDR_MAX_IMAGES];
    uint16_t* reference;
    uint16_t* output;
    uint16_t* depth;
    float table[RV_PARAM_SLOTS][RV_PARAM_SLOT_SIZE];
    float scaling;
    float contrast;
    FIBITMAP* bitmap;
};

// Storage order of the RAW adjustment values (0-based storage index).
enum ERawAdjustValue
{
    eWHITEBALANCE_TEMPERATURE = 0, eWHITEBALANCE_RED, eWHITEBALANCE_GREEN, eWHITEBALANCE_BLUE,
    eDENOISE_NOISE, eDENOISE_SMOOTH, eDENOISE_HOTPIXEL, eDENOISE_SHARPEN, eDENOISE_QUALITY,
    eCOLORBALANCE_MG, eCOLORBALANCE_CR, eCOLORBALANCE_YB,
    eEXPOSE_BRILLIANCE, eEXPOSE_GAMMA, eEXPOSE_CONTRAST, eEXPOSE_SHADOWS, eEXPOSE_LIGHTS,
    eEXPOSE_BLACKPOINT, eEXPOSE_WHITEPOINT,
    eDETAIL_CLARITY, eDETAIL_CLARITY_SHADOWS, eDETAIL_CLARITY_MIDTONES, eDETAIL_CLARITY_LIGHTS,
    eDETAIL_MICRODETAIL, eDETAIL_MICRODETAIL_SHADOWS, eDETAIL_MICRODETAIL_MIDTONES,
    eDETAIL_MICRODETAIL_LIGHTS,
    eCOLOR_ABERRATION, eCOLOR_INTENSITY, eCOLOR_SHADOWS, eCOLOR_LIGHTS,
    ePALETTE_RED, ePALETTE_ORANGE, ePALETTE_YELLOW, ePALETTE_GREEN, ePALETTE_CYAN,
    ePALETTE_BLUE, ePALETTE_PURPLE, ePALETTE_MAGENTA,
    eDISTORTION_VIGNETTE, eDISTORTION_LENS, eDISTORTION_ROTATE, eDISTORTION_VERTICAL,
    eDISTORTION_HORIZONTAL, eDISTORTION_ZOOM, eDISTORTION_ASPECT, eDISTORTION_SCROLLH,
    eDISTORTION_SCROLLV,
    eRAWADJUST_VALUE_COUNT
};

enum ERawAdjustFlag
{
    eDISTORTION_AUTOFIT = 0,
    ePANORAMA_MODE = 1,
    eRAWADJUST_FLAG_COUNT
};

struct RV_RAWADJUST_DATA
{
    float values[eRAWADJUST_VALUE_COUNT];
    int32_t flags[eRAWADJUST_FLAG_COUNT];
};

static_assert(eRAWADJUST_VALUE_COUNT == 48, "48 RAW adjustment values");
static_assert(sizeof(RV_RAWADJUST_DATA) == 200, "RV_RAWADJUST_DATA is 200 bytes");
