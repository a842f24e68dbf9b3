/*
 * Holds the zeroed link record in a function-local static, so callers share one object.
 */
#include "frame/HostLink.h"

HostLink& ModuleHostLink()
{
    static HostLink link = {};
    return link;
}
