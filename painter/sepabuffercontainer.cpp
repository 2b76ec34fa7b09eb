// The selective painter's console lines and memory-size texts (the buffer
// classes and the container base are templates in the header).
#include "painter/sepabuffercontainer.h"

#include "engine/core/RV_diagnostics.h"

void SePa_Print(const QString& line)
{
    RV_Diag(RV_DIAG_INFO, "%s\n", line.toLocal8Bit().constData());
}

QString SePa_MemorySizeString(quint64 bytes)
{
    // The same text as the toolkit's memory sizes, kept here so that the
    // painter's model needs no widget header.
    float value = (float)bytes / 1048576.0f;
    QString unit = QStringLiteral("MB");
    if (value >= 1000.0f)
    {
        value /= 1024.0f;
        unit = QStringLiteral("GB");
    }
    return QStringLiteral("%1 %2").arg((double)Helper::MathRound(value, 1)).arg(unit);
}
