/*
 * Points Qt's icon lookup at the theme in the resources.
 */
#include "widgets/hdricons.h"

#include <QIcon>
#include <QStringList>

void HDRIcons::InitTheme()
{
    QIcon::setThemeSearchPaths(QStringList{QStringLiteral(":/icons")});
    QIcon::setThemeName(QStringLiteral("silk"));
}
