// Small ICC colour profiles for tests (see iccprofile.h).
#include "tests/support/iccprofile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace hdrtest
{
namespace
{
// Writes v most significant byte first, the order ICC files use, whatever the host's own byte
// order. It overwrites in place, so d must already hold at + 4 bytes.
void put32(QByteArray& d, int at, uint32_t v)
{
    d[at] = char(v >> 24);
    d[at + 1] = char(v >> 16);
    d[at + 2] = char(v >> 8);
    d[at + 3] = char(v);
}

void append32(QByteArray& d, uint32_t v)
{
    d.append(4, '\0');
    put32(d, int(d.size()) - 4, v);
}

// Signed 16.16 fixed point, rounded to the nearest step: 1.0 becomes 65536 and 0.9642 becomes
// 63190.
uint32_t fixed16(double v)
{
    return uint32_t(int32_t(std::lround(v * 65536.0)));
}

QByteArray xyz(double x, double y, double z)
{
    QByteArray t;
    t.append("XYZ ", 4);
    append32(t, 0);
    append32(t, fixed16(x));
    append32(t, fixed16(y));
    append32(t, fixed16(z));
    return t;
}
}  // namespace

QByteArray makeIccProfile(const char* description)
{
    struct Tag
    {
        const char* signature;
        QByteArray data;
    };
    QByteArray desc;
    desc.append("desc", 4);
    append32(desc, 0);
    // The count includes the terminating NUL, which the append below copies along with the text.
    const uint32_t length = uint32_t(std::strlen(description) + 1);
    append32(desc, length);
    desc.append(description, int(length));
    desc.append(4 + 4 + 2 + 1 + 67, '\0');  // no Unicode, no ScriptCode text
    QByteArray copyright;
    copyright.append("text", 4);
    append32(copyright, 0);
    // 26 characters plus the literal's own NUL, since the text type is NUL-terminated.
    copyright.append("No copyright, test profile", 27);
    QByteArray curve;
    curve.append("curv", 4);
    append32(curve, 0);
    // A count of one makes the curve a plain gamma instead of a sampled table. The value is 8.8
    // fixed point: 0x0233 is 563, and 563 / 256 is about 2.2.
    append32(curve, 1);
    curve.append(char(0x02));
    curve.append(char(0x33));
    const std::vector<Tag> tags = {{"desc", desc},
                                   {"cprt", copyright},
                                   {"wtpt", xyz(0.9642, 1.0, 0.8249)},
                                   {"rXYZ", xyz(0.60974, 0.31111, 0.01947)},
                                   {"gXYZ", xyz(0.20528, 0.62567, 0.06087)},
                                   {"bXYZ", xyz(0.14919, 0.06322, 0.74457)},
                                   {"rTRC", curve},
                                   {"gTRC", curve},
                                   {"bTRC", curve}};
    QByteArray profile(128, '\0');
    append32(profile, uint32_t(tags.size()));
    // Kept as an index because appending can move the buffer. The table starts at 132, and its
    // nine 12-byte entries put the first tag's data at 240.
    const int table = int(profile.size());
    profile.append(int(tags.size()) * 12, '\0');
    for (size_t i = 0; i < tags.size(); ++i)
    {
        // Padding comes before the offset is taken, so each tag starts on a multiple of four; the
        // size in its entry leaves the padding out.
        while (profile.size() % 4)
            profile.append('\0');
        const int entry = table + int(i) * 12;
        std::memcpy(profile.data() + entry, tags[i].signature, 4);
        put32(profile, entry + 4, uint32_t(profile.size()));
        put32(profile, entry + 8, uint32_t(tags[i].data.size()));
        profile.append(tags[i].data);
    }
    while (profile.size() % 4)
        profile.append('\0');
    // Written only after the last padding, so that the header's size covers the whole profile.
    put32(profile, 0, uint32_t(profile.size()));
    put32(profile, 8, 0x02100000u);                     // version 2.1
    std::memcpy(profile.data() + 12, "mntrRGB XYZ ", 12);  // class, colour space, connection space
    put32(profile, 24, (2009u << 16) | 1u);              // date: 2009-01-01
    put32(profile, 28, (1u << 16));
    std::memcpy(profile.data() + 36, "acsp", 4);
    put32(profile, 68, fixed16(0.9642));                 // illuminant D50
    put32(profile, 72, fixed16(1.0));
    put32(profile, 76, fixed16(0.8249));
    return profile;
}
}  // namespace hdrtest
