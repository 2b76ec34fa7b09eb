// One progress or log message of a long operation.
#pragma once

#include <QMetaType>
#include <QString>

typedef float f32;

struct SMessage
{
    unsigned int uiCategory = 0;
    QString sText;
    unsigned int uiType = 0;  // 0 information, 1 warning, 2 error
    float fProgress = -1.0f;  // progress of the category in 0..1; -1 for none
};

Q_DECLARE_METATYPE(SMessage)

// Registers "SMessage" and "f32" for queued connections (idempotent).
void RegisterMessageMetaTypes();
