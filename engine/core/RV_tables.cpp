/*
 * Holds the storage of the shared tables and computes the exponential, logarithm and saturation
 * ones in a single pass each.
 */
#include "engine/core/RV_tables.h"

#include "engine/core/RV_records.h"

#include <algorithm>
#include <cmath>

static_assert(RV_LX_SIZE == 1001, "localexp spans the kernel row offsets");

float RV_exp_table[RV_TABLE_SIZE];
float RV_log2_table[RV_TABLE_SIZE];
int16_t RV_brtemp_table[RV_BRTEMP_SIZE];

float RV_temp_table[RV_TABLE_SIZE];
float RV_temp2_table[RV_TABLE_SIZE];
float RV_temp3_table[RV_TABLE_SIZE];
float RV_temp4_table[RV_TABLE_SIZE];
float RV_eptemp_table[RV_TABLE_SIZE];
float RV_litemp_table[RV_TABLE_SIZE];
int32_t RV_itemp_table[RV_TABLE_SIZE];
int32_t RV_itemp2_table[RV_TABLE_SIZE];
int16_t RV_mwtemp_table[RV_TABLE_SIZE];

float localexp[1001][1001];

uint32_t RV_izoomtable[RV_ZOOMTABLE_SIZE];

void RV_BuildLookupTables()
{
    for (int i = 0; i < RV_TABLE_ENTRIES; ++i)
    {
        const double v = i / 65535.0;
        RV_exp_table[i] = (float)std::exp(-v);
        const double l = std::log2(1.0 + v);
        // Only i = 0 gives log2(1) = 0 and takes 0.001; entry 1, about 0.000022, is kept as
        // computed.
        RV_log2_table[i] = l > 0.0 ? (float)l : 0.001f;
    }
    for (int i = RV_TABLE_ENTRIES; i < RV_TABLE_SIZE; ++i)
    {
        RV_exp_table[i] = 0.0f;
        RV_log2_table[i] = 0.0f;
    }
    // Index 65536 maps to 0, indices up to 32769 give -32767 and those from 98303 give 32767, so
    // -32768 never occurs.
    for (int j = 0; j < RV_BRTEMP_SIZE; ++j)
        RV_brtemp_table[j] = (int16_t)std::clamp(j - 65536, -32767, 32767);
}
