// The operating-system name shown in the crash message.
#pragma once

#include <QString>

namespace Platform
{
QString OperatingSystemName();
}
