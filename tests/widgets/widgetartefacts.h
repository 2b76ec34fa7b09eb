// Where the widget tests put the pictures they write for looking at.
#pragma once

#include "tests/support/harness.h"

#include <QDir>
#include <QString>

// The path of `name` in the widget tests' artefact folder.
inline QString artefact(const char* name)
{
    return QDir(hdrtest::artefactDir(QStringLiteral("widgets"))).filePath(QLatin1String(name));
}
