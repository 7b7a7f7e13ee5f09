#pragma once

#include <systemd/sd-bus.h>

#include <memory>

// sd-bus hands out reference-counted objects; each handle drops its reference.
struct SdBusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SdBusMessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
struct SdBusSlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};

using SdBus = std::unique_ptr<sd_bus, SdBusClose>;
using SdBusMessage = std::unique_ptr<sd_bus_message, SdBusMessageUnref>;
// Dropping a slot ends the match that it stands for.
using SdBusSlot = std::unique_ptr<sd_bus_slot, SdBusSlotUnref>;

// An error that a call may fill in, freed when it goes.
class SdBusError {
public:
    SdBusError() = default;
    ~SdBusError() { sd_bus_error_free(&m_error); }
    SdBusError(const SdBusError&) = delete;
    SdBusError& operator=(const SdBusError&) = delete;

    sd_bus_error* get() { return &m_error; }
    bool Is(const char* name) const { return sd_bus_error_has_name(&m_error, name); }
    const char* Name() const { return m_error.name ? m_error.name : ""; }
    const char* Message() const { return m_error.message ? m_error.message : ""; }

private:
    sd_bus_error m_error = SD_BUS_ERROR_NULL;
};
