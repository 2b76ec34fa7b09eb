/*
 * Keeps one process-wide host pointer in a function-local static and hands out a host that does
 * nothing while that pointer is null.
 */
#include "operators/hdroperatordockshost.h"

namespace
{
IOperatorDocksHost*& installed()
{
    static IOperatorDocksHost* s_host = nullptr;
    return s_host;
}
}  // namespace

IOperatorDocksHost* HDROperatorDocksHost::Get()
{
    static IOperatorDocksHost s_defaults;
    return installed() ? installed() : &s_defaults;
}

IOperatorDocksHost* HDROperatorDocksHost::Installed()
{
    return installed();
}

void HDROperatorDocksHost::Install(IOperatorDocksHost* host)
{
    installed() = host;
}
