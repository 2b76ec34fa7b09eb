/*
 * Takes the system's readable name from Qt's own system query.
 */
#include "platform/osversion.h"

#include <QSysInfo>

QString Platform::OperatingSystemName()
{
    return QSysInfo::prettyProductName();
}
