/*
 * Forwards the query to the runtime's backend and returns its answer unchanged.
 */
#include "platform/windows/Screen.h"

#include "platform/runtime/Runtime.h"

ScreenArea AvailableScreenArea()
{
    return RuntimeBackend().AvailableScreenArea();
}
