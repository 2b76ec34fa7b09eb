/*
 * Keeps named integer counters in step with an INI file: they are loaded at construction, and the
 * whole file is rewritten after each HandleValue call. The counter list is a single macro that is
 * expanded with a different helper to count, zero, read, write and update, so a counter's member,
 * file key and kind come from one entry. HandleValue holds the mutex over both the change and the
 * write.
 */
#include "app/services/hdrstatistic.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>

#include <cstdint>

const char* const HDRStatistic::pcFILE_NAME = "statistic.ini";

namespace
{
enum ECounterKind
{
    Sum,
    Max
};

#define HDR_STATISTIC_COUNT_ONE(name, kind) +1
// Expands to 0 +1 +1 and so on, one per entry, so changing the list without the constant stops the
// build.
static_assert(0 HDR_STATISTIC_COUNTERS(HDR_STATISTIC_COUNT_ONE) == HDRStatistic::iCOUNTER_COUNT,
              "the statistics file holds 75 counters");
#undef HDR_STATISTIC_COUNT_ONE

// Sum counters wrap around in 32-bit two's complement instead of overflowing.
int addWrapping(int counter, int value)
{
    // Signed overflow would be undefined, so the sum is made unsigned: 2147483647 + 1 becomes
    // -2147483648.
    return (int)(int32_t)((uint32_t)counter + (uint32_t)value);
}
}  // namespace

HDRStatistic::HDRStatistic(QString folder)
{
    SetIniPath(folder);
// Zeroing must precede FromSettings, which leaves a counter alone when the file or its key is
// absent.
#define HDR_STATISTIC_ZERO(name, kind) name = 0;
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_ZERO)
#undef HDR_STATISTIC_ZERO
    FromSettings();
    ToSettings();
}

HDRStatistic::~HDRStatistic() = default;

void HDRStatistic::SetIniPath(QString folder)
{
    m_sIniPath = folder;
}

QString HDRStatistic::filePath() const
{
    // No separator is inserted, so the folder has to end with one.
    return m_sIniPath + pcFILE_NAME;
}

void HDRStatistic::FromSettings()
{
    if (!QFileInfo::exists(filePath()))
        return;
    QSettings settings(filePath(), QSettings::IniFormat);
#define HDR_STATISTIC_READ(name, kind)                 \
    if (settings.contains(QStringLiteral(#name)))      \
        name = settings.value(QStringLiteral(#name)).toInt();
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_READ)
#undef HDR_STATISTIC_READ
}

void HDRStatistic::ToSettings()
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue("Title", "This values are generated for support and debug purposes.");
    settings.setValue("VERSION_FAMILY", "HDR Tessaly");
    settings.setValue("VERSION", 200);
    settings.setValue("VERSION_MAJOR", 3);
    settings.setValue("VERSION_MINOR", 34);
    settings.setValue("VERSION_BUILD", 2375);
#define HDR_STATISTIC_WRITE(name, kind) settings.setValue(QStringLiteral(#name), name);
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_WRITE)
#undef HDR_STATISTIC_WRITE
}  // the settings object writes the file here

void HDRStatistic::HandleValue(QString key, int value)
{
    QMutexLocker lock(&m_mutex);
// A Max counter at 5 ignores 3 and takes 9, while a Sum counter at 5 becomes 8 with 3. A key that
// matches no counter changes nothing, yet the file is still written.
#define HDR_STATISTIC_APPLY(name, kind)                     \
    if (key == QLatin1String(#name))                        \
    {                                                       \
        if (kind == Sum)                                    \
            name = addWrapping(name, value);                \
        else if (value > name)                              \
            name = value;                                   \
    }
    HDR_STATISTIC_COUNTERS(HDR_STATISTIC_APPLY)
#undef HDR_STATISTIC_APPLY
    ToSettings();
}

QString& HDRStatistic::CreateText()
{
    // Stand-in until the HTML usage report exists: the last text unchanged.
    return m_sText;
}
