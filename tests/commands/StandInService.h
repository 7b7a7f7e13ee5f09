#pragma once

#include "platform/commands/screencapture/SdBusHandles.h"

#include <cstdint>
#include <iostream>

// What a stand-in for a desktop service does once its objects are offered
// and its name is held: says "ready" on stdout, then answers calls until the
// bus goes away.
inline int ServeUntilTheBusGoes(sd_bus* bus)
{
    std::cout << "ready" << std::endl;
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0)
            return 0;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0)
            return 0;
    }
}
