// The per-target helpers of the engine's vector paths: one pixel a lane,
// the steps of the one-pixel helpers of RV_math.h with their bits. The rules
// and the way a family file uses them are in RV_vector.h.
//
// Included by a family file (after <hwy/foreach_target.h> and
// <hwy/highway.h>), which compiles it once per target; the helpers live in
// RV_Vector::HWY_NAMESPACE, which the family's own HWY_NAMESPACE takes in
// with `using namespace RV_Vector::HWY_NAMESPACE;`.
//
// Descriptors: RV_DF (float), RV_DI (int32), RV_DU (uint32) have the same
// number of lanes, hn::Lanes(RV_DF()); RV_D16 / RV_DS16 / RV_D8 / RV_DS8 are
// the 16- and 8-bit values of as many pixels (loads and stores of narrower
// rows); RV_DD (double) with RV_DFD / RV_DID has half as many. Each helper takes its descriptor first, as Highway's operations do,
// so a family may pass a capped one (hn::CappedTag) of the same lane type.
//
// 16- and 8-bit tables and bitmaps are read as 32-bit words (Highway gathers
// 32- and 64-bit lanes only); each helper says how far beyond the entry it
// reads. The words are little-endian, as on every target of the set.
#if defined(RV_VECTOR_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef RV_VECTOR_INL_H_
#undef RV_VECTOR_INL_H_
#else
#define RV_VECTOR_INL_H_
#endif

#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/RV_math.h"

HWY_BEFORE_NAMESPACE();
namespace RV_Vector
{
namespace HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the narrow tables are read as little-endian words");

// ------------------------------------------------------------------ lanes

using RV_DF = hn::ScalableTag<float>;
using RV_DI = hn::RebindToSigned<RV_DF>;
using RV_DU = hn::RebindToUnsigned<RV_DF>;
using RV_D16 = hn::Rebind<uint16_t, RV_DF>;
using RV_DS16 = hn::Rebind<int16_t, RV_DF>;
using RV_D8 = hn::Rebind<uint8_t, RV_DF>;
using RV_DS8 = hn::Rebind<int8_t, RV_DF>;
// Double lanes, one pixel a lane, for sums the one-pixel path keeps in
// double: RV_DFD and RV_DID are the float and int32 lanes of as many pixels
// (hn::PromoteTo(RV_DD(), floats), hn::DemoteTo(RV_DFD(), doubles)).
using RV_DD = hn::ScalableTag<double>;
using RV_DFD = hn::Rebind<float, RV_DD>;
using RV_DID = hn::Rebind<int32_t, RV_DD>;

// ------------------------------------------------------------------ narrow rows

// Lanes(d) 16- or 8-bit values from p, widened to the 32-bit lanes of d
// (zero- or sign-extended by the type read).
template <class D>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> RV_LoadU16(D d, const uint16_t* p)
{
    (void)d;
    return hn::PromoteTo(hn::RebindToUnsigned<D>(), hn::LoadU(hn::Rebind<uint16_t, D>(), p));
}
template <class D>
HWY_INLINE hn::Vec<hn::RebindToSigned<D>> RV_LoadS16(D d, const int16_t* p)
{
    (void)d;
    return hn::PromoteTo(hn::RebindToSigned<D>(), hn::LoadU(hn::Rebind<int16_t, D>(), p));
}
template <class D>
HWY_INLINE hn::Vec<hn::RebindToUnsigned<D>> RV_LoadU8(D d, const uint8_t* p)
{
    (void)d;
    return hn::PromoteTo(hn::RebindToUnsigned<D>(), hn::LoadU(hn::Rebind<uint8_t, D>(), p));
}
template <class D>
HWY_INLINE hn::Vec<hn::RebindToSigned<D>> RV_LoadS8(D d, const int8_t* p)
{
    (void)d;
    return hn::PromoteTo(hn::RebindToSigned<D>(), hn::LoadU(hn::Rebind<int8_t, D>(), p));
}

// The low 16 or 8 bits of each 32-bit lane stored at p, as a cast to the
// narrow type keeps them (not saturated).
template <class D, class V>
HWY_INLINE void RV_StoreLow16(D d, V v, uint16_t* p)
{
    const hn::Rebind<uint16_t, D> d16;
    hn::StoreU(hn::TruncateTo(d16, hn::BitCast(hn::RebindToUnsigned<D>(), v)), d16, p);
    (void)d;
}
template <class D, class V>
HWY_INLINE void RV_StoreLow16(D d, V v, int16_t* p)
{
    RV_StoreLow16(d, v, reinterpret_cast<uint16_t*>(p));
}
template <class D, class V>
HWY_INLINE void RV_StoreLow8(D d, V v, uint8_t* p)
{
    const hn::Rebind<uint8_t, D> d8;
    hn::StoreU(hn::TruncateTo(d8, hn::BitCast(hn::RebindToUnsigned<D>(), v)), d8, p);
    (void)d;
}
template <class D, class V>
HWY_INLINE void RV_StoreLow8(D d, V v, int8_t* p)
{
    RV_StoreLow8(d, v, reinterpret_cast<uint8_t*>(p));
}

// The first n < Lanes(d) values of p in the first lanes, 0 in the others;
// nothing beyond p + n is read (a padded last run). The …N helpers bound n
// by the buffer, so that no count reads or writes past it.
template <class D, typename T>
HWY_INLINE hn::Vec<D> RV_LoadN(D d, const T* p, size_t n)
{
    HWY_ALIGN T buffer[hn::MaxLanes(d)] = {};
    std::memcpy(buffer, p, HWY_MIN(n, hn::MaxLanes(d)) * sizeof(T));
    return hn::Load(d, buffer);
}
// The first n lanes of v stored at p; nothing beyond p + n is written.
template <class D, typename T>
HWY_INLINE void RV_StoreN(D d, hn::Vec<D> v, T* p, size_t n)
{
    HWY_ALIGN T buffer[hn::MaxLanes(d)];
    hn::Store(v, d, buffer);
    std::memcpy(p, buffer, HWY_MIN(n, hn::MaxLanes(d)) * sizeof(T));
}

// ------------------------------------------------------------------ RGB16 pixels

// The channels of Lanes(d) RGB16 pixels at px (3 Lanes(d) values), one pixel
// a lane, in the 32-bit lanes of d (0..65535).
template <class D, class V>
HWY_INLINE void RV_LoadChannels(D d, const uint16_t* px, V& r, V& g, V& b)
{
    const hn::Rebind<uint16_t, D> d16;
    hn::Vec<decltype(d16)> r16, g16, b16;
    hn::LoadInterleaved3(d16, px, r16, g16, b16);
    r = hn::BitCast(d, hn::PromoteTo(hn::RebindToUnsigned<D>(), r16));
    g = hn::BitCast(d, hn::PromoteTo(hn::RebindToUnsigned<D>(), g16));
    b = hn::BitCast(d, hn::PromoteTo(hn::RebindToUnsigned<D>(), b16));
}

// RV_LoadChannels of the first n < Lanes(d) pixels at px, 0 in the other
// lanes; nothing beyond px + 3 n is read.
template <class D, class V>
HWY_INLINE void RV_LoadChannelsN(D d, const uint16_t* px, size_t n, V& r, V& g, V& b)
{
    HWY_ALIGN uint16_t buffer[3 * hn::MaxLanes(d)] = {};
    std::memcpy(buffer, px, 3 * HWY_MIN(n, hn::MaxLanes(d)) * sizeof(uint16_t));
    RV_LoadChannels(d, buffer, r, g, b);
}

// The channels as the one-pixel loops read them: (float)v * RV_INV65535.
template <class DF>
HWY_INLINE void RV_LoadUnitChannels(DF df, const uint16_t* px, hn::Vec<DF>& r, hn::Vec<DF>& g, hn::Vec<DF>& b)
{
    const hn::RebindToSigned<DF> di;
    hn::Vec<decltype(di)> ri, gi, bi;
    RV_LoadChannels(di, px, ri, gi, bi);
    const hn::Vec<DF> scale = hn::Set(df, RV_INV65535);
    r = hn::Mul(hn::ConvertTo(df, ri), scale);
    g = hn::Mul(hn::ConvertTo(df, gi), scale);
    b = hn::Mul(hn::ConvertTo(df, bi), scale);
}

// Lanes(d) RGB16 pixels written to px from the channels' 32-bit lanes (their
// low 16 bits, as a cast keeps them).
template <class D, class V>
HWY_INLINE void RV_StoreChannels(D d, V r, V g, V b, uint16_t* px)
{
    const hn::Rebind<uint16_t, D> d16;
    const hn::RebindToUnsigned<D> du;
    hn::StoreInterleaved3(hn::TruncateTo(d16, hn::BitCast(du, r)), hn::TruncateTo(d16, hn::BitCast(du, g)),
                          hn::TruncateTo(d16, hn::BitCast(du, b)), d16, px);
    (void)d;
}

// RV_StoreChannels of the first n < Lanes(d) pixels; nothing beyond px + 3 n
// is written.
template <class D, class V>
HWY_INLINE void RV_StoreChannelsN(D d, V r, V g, V b, uint16_t* px, size_t n)
{
    HWY_ALIGN uint16_t buffer[3 * hn::MaxLanes(d)];
    RV_StoreChannels(d, r, g, b, buffer);
    std::memcpy(px, buffer, 3 * HWY_MIN(n, hn::MaxLanes(d)) * sizeof(uint16_t));
}

// The luminance of the lanes' pixels on the 0..1 scale, as the one-pixel
// loops take it: (lumr r + lumg g) + lumb b, each product and sum rounded on
// its own.
template <class DF, class V>
HWY_INLINE V RV_Luminance(DF df, V r, V g, V b, float lumr, float lumg, float lumb)
{
    return hn::Add(hn::Add(hn::Mul(hn::Set(df, lumr), r), hn::Mul(hn::Set(df, lumg), g)),
                   hn::Mul(hn::Set(df, lumb), b));
}

// ------------------------------------------------------------------ float to integer

// (int)x in the lanes of `valid`, 0 in the others. The others never reach
// the conversion, which gives a value that is not a number or one beyond
// int's range differently on each target (and undefined on the baseline).
template <class DF, class M, class V>
HWY_INLINE hn::Vec<hn::RebindToSigned<DF>> RV_TruncateWhere(DF df, M valid, V x)
{
    (void)df;
    return hn::ConvertTo(hn::RebindToSigned<DF>(), hn::IfThenElseZero(valid, x));
}

// (float)v for every 32-bit unsigned value, with the one rounding of the
// conversion (the halves are exact, their sum rounds once; without the
// unsigned conversion that AVX2 and SSE4 lack).
template <class DU>
HWY_INLINE hn::Vec<hn::RebindToFloat<DU>> RV_U32ToFloat(DU du, hn::Vec<DU> v)
{
    const hn::RebindToFloat<DU> df;
    const hn::RebindToSigned<DU> di;
    const auto high = hn::ConvertTo(df, hn::BitCast(di, hn::ShiftRight<16>(v)));
    const auto low = hn::ConvertTo(df, hn::BitCast(di, hn::And(v, hn::Set(du, 0xFFFFu))));
    return hn::Add(hn::Mul(high, hn::Set(df, 65536.0f)), low);
}

// RV_TMtableIndex: 0 outside the range the conversion holds (and for a value
// that is not a number), else the low 16 bits of the truncated x * 65535.
template <class DF, class V>
HWY_INLINE hn::Vec<hn::RebindToSigned<DF>> RV_TableIndex(DF df, V x)
{
    const hn::RebindToSigned<DF> di;
    const V scaled = hn::Mul(x, hn::Set(df, 65535.0f));
    const auto inRange = hn::And(hn::Gt(scaled, hn::Set(df, -2147483520.0f)), hn::Lt(scaled, hn::Set(df, 2147483520.0f)));
    return hn::And(RV_TruncateWhere(df, inRange, scaled), hn::Set(di, 0xFFFF));
}

// The clamped table index of values on the 0..1 scale (RV_OpIndex,
// RV_TonalIndexClamped): 0 at and below 0 and for a value that is not a
// number, 65535 from 1 on, else the truncated x * 65535.
template <class DF, class V>
HWY_INLINE hn::Vec<hn::RebindToSigned<DF>> RV_ClampedIndex(DF df, V x)
{
    const hn::RebindToSigned<DF> di;
    const V scaled = hn::Mul(x, hn::Set(df, 65535.0f));
    const auto top = hn::Ge(scaled, hn::Set(df, 65535.0f));
    const auto inside = hn::AndNot(top, hn::Gt(scaled, hn::Zero(df)));
    return hn::IfThenElse(hn::RebindMask(di, top), hn::Set(di, 65535), RV_TruncateWhere(df, inside, scaled));
}

// RV_ChannelFromUnit: 65535 above 1, trunc(x * 65535) above 0, else 0 (and
// for a value that is not a number).
template <class DF, class V>
HWY_INLINE hn::Vec<hn::RebindToSigned<DF>> RV_UnitToChannel(DF df, V x)
{
    const hn::RebindToSigned<DF> di;
    const auto top = hn::Gt(x, hn::Set(df, 1.0f));
    const auto inside = hn::AndNot(top, hn::Gt(x, hn::Zero(df)));
    return hn::IfThenElse(hn::RebindMask(di, top), hn::Set(di, 65535),
                          RV_TruncateWhere(df, inside, hn::Mul(x, hn::Set(df, 65535.0f))));
}

// ------------------------------------------------------------------ tables

// table[index] of a float or 32-bit table; every lane's index must lie in the
// table (set masked-off lanes to 0 first).
template <class D, typename T, class VI>
HWY_INLINE hn::Vec<D> RV_Gather(D d, const T* table, VI index)
{
    return hn::GatherIndex(d, table, index);
}

// table[index] of a 16-bit table in 32-bit lanes, index 0..count - 1 of an
// even count: each entry is read as its half of the aligned 32-bit word that
// holds it, so no read passes the table's end.
template <class DU>
HWY_INLINE hn::Vec<DU> RV_GatherU16(DU du, const uint16_t* table, hn::Vec<DU> index)
{
    const hn::RebindToSigned<DU> di;
    const auto at = hn::BitCast(di, hn::ShiftLeft<1>(hn::And(index, hn::Set(du, ~1u))));
    const auto word = hn::BitCast(du, hn::GatherOffset(di, reinterpret_cast<const int32_t*>(table), at));
    const auto odd = hn::Eq(hn::And(index, hn::Set(du, 1u)), hn::Set(du, 1u));
    return hn::IfThenElse(odd, hn::ShiftRight<16>(word), hn::And(word, hn::Set(du, 0xFFFFu)));
}

// table[index] of a signed 16-bit table in 32-bit lanes (index may be
// negative: entries before the pointer), read as the 32-bit word at the
// entry: the table must hold one more entry after the last index (a guard
// entry).
template <class DI>
HWY_INLINE hn::Vec<DI> RV_GatherS16(DI di, const int16_t* table, hn::Vec<DI> index)
{
    const auto word = hn::GatherOffset(di, reinterpret_cast<const int32_t*>(table), hn::Add(index, index));
    return hn::ShiftRight<16>(hn::ShiftLeft<16>(word));
}

// The bytes of a buffer of `size` bytes (at least 4) at `offset` in the
// lanes of `valid`, 0 in the others. Each is read as the 32-bit word at it,
// or for the last three bytes as the buffer's last word, shifted: no read
// passes the buffer's end (size below 2^31).
template <class DI, class M>
HWY_INLINE hn::Vec<DI> RV_GatherBytes(DI di, const uint8_t* base, size_t size, M valid, hn::Vec<DI> offset)
{
    const hn::RebindToUnsigned<DI> du;
    const auto o = hn::IfThenElseZero(valid, offset);
    const auto at = hn::Min(o, hn::Set(di, (int32_t)(size - 4)));
    const auto word = hn::BitCast(du, hn::GatherOffset(di, reinterpret_cast<const int32_t*>(base), at));
    const auto shift = hn::BitCast(du, hn::ShiftLeft<3>(hn::Sub(o, at)));
    return hn::IfThenElseZero(valid, hn::BitCast(di, hn::And(hn::Shr(word, shift), hn::Set(du, 0xFFu))));
}
}  // namespace HWY_NAMESPACE
}  // namespace RV_Vector
HWY_AFTER_NAMESPACE();

#endif
