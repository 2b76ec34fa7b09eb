// The engine's shared lookup tables, one copy for the program.
//
// The 16-bit tables are indexed by a sample value 0..65535 (standing for
// 0..1); the 128 guard entries behind them let an index slightly past 65535
// read 0 instead of leaving the table. The exponential, logarithm and
// saturation tables are built by RV_UI_Init; the scratch tables start at zero
// and an operator's preparation pass fills the ones it needs before its
// stripes read them, so they belong to the one operation that is running.
#pragma once

#include <cstdint>

enum
{
    RV_TABLE_ENTRIES = 65536,
    RV_TABLE_GUARD = 128,
    RV_TABLE_SIZE = RV_TABLE_ENTRIES + RV_TABLE_GUARD,
    RV_BRTEMP_SIZE = 131072,
    RV_ZOOMTABLE_SIZE = 65536,
    RV_ZOOM_ONE = 16384  // full weight of the 14-bit interpolation weights
};

// Entry i = exp(-i / 65535); guard entries 0.
extern float RV_exp_table[RV_TABLE_SIZE];
// Entry i = log2(1 + i / 65535) where that is above 0, else 0.001; guard entries 0.
extern float RV_log2_table[RV_TABLE_SIZE];
// Entry j = clamp(j - 65536, -32767, 32767): index with a signed sum + 65536
// to saturate it to the signed 16-bit map range.
extern int16_t RV_brtemp_table[RV_BRTEMP_SIZE];

// Scratch tables (zero at start).
extern float RV_temp_table[RV_TABLE_SIZE];
extern float RV_temp2_table[RV_TABLE_SIZE];
extern float RV_temp3_table[RV_TABLE_SIZE];
extern float RV_temp4_table[RV_TABLE_SIZE];
extern float RV_eptemp_table[RV_TABLE_SIZE];   // edge protection
extern float RV_litemp_table[RV_TABLE_SIZE];   // light compression
extern int32_t RV_itemp_table[RV_TABLE_SIZE];
extern int32_t RV_itemp2_table[RV_TABLE_SIZE];
// Merge weight table, indexed 32768 + ghost-map value.
extern int16_t RV_mwtemp_table[RV_TABLE_SIZE];

// Spatial kernel weights: the weight of offset (kx, ky) at
// localexp[RV_LX_CENTER + ky][RV_LX_CENTER + kx]; a driver fills the part it
// needs before its main pass.
extern float localexp[1001][1001];

// Interpolation weight (0..16384) of the second of two neighbours for the
// fraction f at index trunc(f * 65535); built by RV_UI_CalcZoomTable.
extern uint32_t RV_izoomtable[RV_ZOOMTABLE_SIZE];

// Fills RV_exp_table, RV_log2_table and RV_brtemp_table (engine start-up).
void RV_BuildLookupTables();
