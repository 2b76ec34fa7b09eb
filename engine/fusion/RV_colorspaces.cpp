// The colour-space tables of the exposure conversion.
//
// Entry i of ColorSpacesRGBXYZ is the RGB-to-XYZ matrix of a published RGB
// working space (linear RGB, the reference white of the space mapped to its
// white point), entry i of ColorSpacesXYZRGB its inverse; both row-major.
// Where a matrix is not quoted from the published tables, it is derived from
// the standard's primaries (x, y chromaticities) and white point (XYZ with
// Y = 1: D65 0.95047, 1, 1.08883; D50 0.96422, 1, 0.82521; C 0.98074, 1,
// 1.18232; E 1, 1, 1) as M = P * diag(P^-1 * W), P holding the primaries' XYZ
// with Y = 1, and rounded to seven significant digits. Entries 16 and 17 are
// the Bradford and von Kries cone-response matrices of chromatic adaptation.
#include "engine/fusion/RV_fusion.h"

const float ColorSpacesRGBXYZ[RV_COLORSPACE_COUNT][9] = {
    // 0 sRGB (IEC 61966-2-1), white D65
    {0.4124564f, 0.3575761f, 0.1804375f,
     0.2126729f, 0.7151522f, 0.0721750f,
     0.0193339f, 0.1191920f, 0.9503041f},
    // 1 Adobe RGB (1998) (Adobe RGB (1998) Color Image Encoding), white D65
    // (derived; primaries R 0.64, 0.33, G 0.21, 0.71, B 0.15, 0.06)
    {0.5767309f, 0.185554f, 0.1881852f,
     0.2973769f, 0.6273491f, 0.07527406f,
     0.02703426f, 0.07068722f, 0.9911085f},
    // 2 ProPhoto RGB (ROMM RGB, ISO 22028-2), white D50
    // (derived; primaries R 0.7347, 0.2653, G 0.1596, 0.8404, B 0.0366, 0.0001)
    {0.7976749f, 0.1351917f, 0.03135335f,
     0.2880402f, 0.7118741f, 8.56649e-05f,
     0.0f, 0.0f, 0.82521f},
    // 3 Apple RGB, white D65
    // (derived; primaries R 0.625, 0.34, G 0.28, 0.595, B 0.155, 0.07)
    {0.4497288f, 0.3162486f, 0.1844926f,
     0.2446525f, 0.6720283f, 0.08331922f,
     0.02518481f, 0.1411824f, 0.9224628f},
    // 4 Best RGB, white D50
    // (derived; primaries R 0.7347, 0.2653, G 0.215, 0.775, B 0.13, 0.035)
    {0.6326696f, 0.2045558f, 0.1269946f,
     0.2284569f, 0.7373523f, 0.03419084f,
     0.0f, 0.009514223f, 0.8156958f},
    // 5 Beta RGB, white D50
    // (derived; primaries R 0.6888, 0.3112, G 0.1986, 0.7551, B 0.1265, 0.0352)
    {0.6712537f, 0.1745834f, 0.1183829f,
     0.3032726f, 0.6637861f, 0.03294133f,
     0.0f, 0.04070096f, 0.784509f},
    // 6 Bruce RGB, white D65
    // (derived; primaries R 0.64, 0.33, G 0.28, 0.65, B 0.15, 0.06)
    {0.4674162f, 0.2944512f, 0.1886026f,
     0.2410115f, 0.6835475f, 0.07544104f,
     0.02191013f, 0.07361281f, 0.9933071f},
    // 7 CIE RGB (CIE 1931 RGB primaries), white E
    // (derived; primaries R 0.735, 0.265, G 0.274, 0.717, B 0.167, 0.009)
    {0.488718f, 0.3106803f, 0.2006017f,
     0.1762044f, 0.8129847f, 0.01081087f,
     0.0f, 0.01020483f, 0.9897952f},
    // 8 ColorMatch RGB, white D50
    // (derived; primaries R 0.63, 0.34, G 0.295, 0.605, B 0.15, 0.075)
    {0.5093439f, 0.3209071f, 0.1339691f,
     0.274884f, 0.6581315f, 0.06698453f,
     0.02425447f, 0.1087821f, 0.6921735f},
    // 9 Don RGB 4, white D50
    // (derived; primaries R 0.696, 0.3, G 0.215, 0.765, B 0.13, 0.035)
    {0.6457711f, 0.1933511f, 0.1250978f,
     0.2783496f, 0.6879702f, 0.03368017f,
     0.003711328f, 0.01798615f, 0.8035125f},
    // 10 ECI RGB (eciRGB, ISO 22028-4), white D50
    // (derived; primaries R 0.67, 0.33, G 0.21, 0.71, B 0.14, 0.08)
    {0.6502043f, 0.1780774f, 0.1359384f,
     0.3202499f, 0.6020711f, 0.07767908f,
     0.0f, 0.06783899f, 0.757371f},
    // 11 Ekta Space PS5, white D50
    // (derived; primaries R 0.695, 0.305, G 0.26, 0.7, B 0.11, 0.005)
    {0.5938914f, 0.2729801f, 0.09734852f,
     0.2606286f, 0.7349465f, 0.004424933f,
     0.0f, 0.04199694f, 0.7832131f},
    // 12 NTSC RGB (NTSC 1953), white C
    // (derived; primaries R 0.67, 0.33, G 0.21, 0.71, B 0.14, 0.08)
    {0.6068909f, 0.1735011f, 0.200348f,
     0.2989164f, 0.586599f, 0.1144845f,
     0.0f, 0.06609567f, 1.116224f},
    // 13 PAL/SECAM RGB (EBU Tech. 3213), white D65
    // (derived; primaries R 0.64, 0.33, G 0.29, 0.6, B 0.15, 0.06)
    {0.430619f, 0.3415419f, 0.1783091f,
     0.2220379f, 0.7066384f, 0.07132362f,
     0.02018527f, 0.1295504f, 0.9390944f},
    // 14 SMPTE-C RGB (SMPTE RP 145), white D65
    // (derived; primaries R 0.63, 0.34, G 0.31, 0.595, B 0.155, 0.07)
    {0.3935891f, 0.3652497f, 0.1916313f,
     0.2124132f, 0.7010437f, 0.08654315f,
     0.01874234f, 0.1119313f, 0.9581563f},
    // 15 Wide Gamut RGB, white D50
    // (derived; primaries R 0.735, 0.265, G 0.115, 0.826, B 0.157, 0.018)
    {0.7161046f, 0.1009296f, 0.1471858f,
     0.2581874f, 0.7249378f, 0.01687481f,
     0.0f, 0.05178127f, 0.7734287f},
    // 16 Bradford cone response
    {0.8951f, 0.2664f, -0.1614f,
     -0.7502f, 1.7135f, 0.0367f,
     0.0389f, -0.0685f, 1.0296f},
    // 17 von Kries cone response
    {0.40024f, 0.7076f, -0.08081f,
     -0.2263f, 1.16532f, 0.0457f,
     0.0f, 0.0f, 0.91822f},
};

const float ColorSpacesXYZRGB[RV_COLORSPACE_COUNT][9] = {
    // 0 sRGB
    {3.240454f, -1.537138f, -0.4985314f,
     -0.969266f, 1.876011f, 0.041556f,
     0.0556434f, -0.2040259f, 1.057225f},
    // 1 Adobe RGB (1998)
    {2.041369f, -0.5649464f, -0.3446944f,
     -0.969266f, 1.876011f, 0.041556f,
     0.0134474f, -0.1183897f, 1.01541f},
    // 2 ProPhoto RGB
    {1.345943f, -0.2556075f, -0.0511118f,
     -0.5445989f, 1.508167f, 0.0205351f,
     0.0f, 0.0f, 1.211813f},
    // 3 Apple RGB
    {2.951537f, -1.289412f, -0.4738445f,
     -1.085109f, 1.990857f, 0.0372026f,
     0.0854934f, -0.2694964f, 1.091298f},
    // 4 Best RGB
    {1.75526f, -0.4836786f, -0.253f,
     -0.5441336f, 1.506879f, 0.0215528f,
     0.0063467f, -0.0175761f, 1.225696f},
    // 5 Beta RGB
    {1.683227f, -0.4282363f, -0.2360185f,
     -0.7710229f, 1.706557f, 0.04469f,
     0.0400013f, -0.0885376f, 1.272364f},
    // 6 Bruce RGB
    {2.745467f, -1.135814f, -0.4350269f,
     -0.969266f, 1.876011f, 0.041556f,
     0.0112723f, -0.1139754f, 1.013254f},
    // 7 CIE RGB
    {2.370674f, -0.9000405f, -0.4706338f,
     -0.513885f, 1.425304f, 0.0885814f,
     0.0052982f, -0.0146949f, 1.009397f},
    // 8 ColorMatch RGB
    {2.642287f, -1.223427f, -0.3930143f,
     -1.111976f, 2.059018f, 0.0159614f,
     0.0821699f, -0.2807254f, 1.455988f},
    // 9 Don RGB 4 (inverse of the derived matrix)
    {1.76039f, -0.4881198f, -0.2536126f,
     -0.7126288f, 1.652743f, 0.04167153f,
     0.007820739f, -0.0347411f, 1.244774f},
    // 10 ECI RGB (inverse of the derived matrix)
    {1.782762f, -0.4969847f, -0.2690101f,
     -0.9593623f, 1.947796f, -0.02758074f,
     0.0859317f, -0.1744674f, 1.322827f},
    // 11 Ekta Space PS5 (inverse of the derived matrix)
    {2.004382f, -0.7304844f, -0.2450052f,
     -0.7110285f, 1.620213f, 0.07922269f,
     0.03812631f, -0.08687799f, 1.272544f},
    // 12 NTSC RGB (inverse of the derived matrix)
    {1.909996f, -0.5324542f, -0.2882091f,
     -0.9846663f, 1.999171f, -0.0283082f,
     0.05830564f, -0.1183781f, 0.8975535f},
    // 13 PAL/SECAM RGB (inverse of the derived matrix)
    {3.062897f, -1.393179f, -0.4757517f,
     -0.969266f, 1.876011f, 0.04155602f,
     0.06787751f, -0.2288548f, 1.069349f},
    // 14 SMPTE-C RGB (inverse of the derived matrix)
    {3.505396f, -1.739489f, -0.543964f,
     -1.069072f, 1.977824f, 0.03517223f,
     0.05632001f, -0.1970226f, 1.050203f},
    // 15 Wide Gamut RGB (inverse of the derived matrix)
    {1.462807f, -0.1840623f, -0.2743606f,
     -0.5217933f, 1.447238f, 0.06772275f,
     0.03493421f, -0.096893f, 1.28841f},
    // 16 inverse Bradford (inverted from entry 16 of ColorSpacesRGBXYZ)
    {0.9869929f, -0.1470543f, 0.1599627f,
     0.4323053f, 0.5183603f, 0.04929123f,
     -0.008528665f, 0.04004282f, 0.9684867f},
    // 17 inverse von Kries (inverted from entry 17 of ColorSpacesRGBXYZ)
    {1.859936f, -1.129382f, 0.2198974f,
     0.3611914f, 0.6388125f, -6.370597e-06f,
     0.0f, 0.0f, 1.089064f},
};
