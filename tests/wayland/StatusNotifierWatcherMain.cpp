// A stand-in for a desktop's StatusNotifier watcher on the session bus, the
// service through which a Wayland desktop's panel learns of tray icons. It
// says it has a host, so that programs offer their icons to it, and tells on
// stdout, one line each, when it is ready, when an icon registers
// ("registered NAME") and when a registered icon leaves the bus ("gone NAME").
// Started with --host-later, it has no host until one registers, as when
// the panel starts after the watcher, and tells when a program asks whether
// it has one ("asked for a host").

#include "tests/commands/StandInService.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* WatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";

std::vector<std::string> registered;
bool hostRegistered = true;

int RegisterItem(sd_bus_message* call, void*, sd_bus_error*)
{
    const char* service = nullptr;
    if (sd_bus_message_read(call, "s", &service) < 0)
        return -EINVAL;
    // An item may name itself by its object path alone; its bus name is then
    // the caller's.
    const std::string name = service[0] == '/' ? sd_bus_message_get_sender(call) : service;
    registered.push_back(name);
    std::cout << "registered " << name << std::endl;
    sd_bus_emit_signal(sd_bus_message_get_bus(call), WatcherPath, WatcherName, "StatusNotifierItemRegistered", "s", name.c_str());
    return sd_bus_reply_method_return(call, "");
}

int RegisterHost(sd_bus_message* call, void*, sd_bus_error*)
{
    hostRegistered = true;
    sd_bus_emit_signal(sd_bus_message_get_bus(call), WatcherPath, WatcherName, "StatusNotifierHostRegistered", "");
    return sd_bus_reply_method_return(call, "");
}

int Items(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    int r = sd_bus_message_open_container(reply, 'a', "s");
    for (const std::string& name : registered)
        r = r < 0 ? r : sd_bus_message_append(reply, "s", name.c_str());
    return r < 0 ? r : sd_bus_message_close_container(reply);
}

int HostRegistered(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    if (!hostRegistered)
        std::cout << "asked for a host" << std::endl;
    return sd_bus_message_append(reply, "b", hostRegistered);
}

int ProtocolVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(reply, "i", 0);
}

int OwnerChanged(sd_bus_message* signal, void*, sd_bus_error*)
{
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (sd_bus_message_read(signal, "sss", &name, &oldOwner, &newOwner) < 0 || *newOwner)
        return 0;
    for (auto item = registered.begin(); item != registered.end(); ++item) {
        if (*item == name || *item == oldOwner) {
            std::cout << "gone " << *item << std::endl;
            registered.erase(item);
            break;
        }
    }
    return 0;
}

const sd_bus_vtable Watcher[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", RegisterItem, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("RegisterStatusNotifierHost", "s", "", RegisterHost, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("RegisteredStatusNotifierItems", "as", Items, 0, 0),
    SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", HostRegistered, 0, 0),
    SD_BUS_PROPERTY("ProtocolVersion", "i", ProtocolVersion, 0, 0),
    SD_BUS_SIGNAL("StatusNotifierItemRegistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierItemUnregistered", "s", 0),
    SD_BUS_SIGNAL("StatusNotifierHostRegistered", "", 0),
    SD_BUS_VTABLE_END,
};

}

int main(int argc, char** argv)
{
    hostRegistered = !(argc == 2 && std::string(argv[1]) == "--host-later");
    sd_bus* raw = nullptr;
    if (sd_bus_open_user(&raw) < 0) {
        std::cerr << "status-notifier-watcher: the session bus cannot be reached\n";
        return 1;
    }
    const SdBus bus(raw);
    sd_bus_slot* object = nullptr;
    sd_bus_slot* owners = nullptr;
    if (sd_bus_add_object_vtable(bus.get(), &object, WatcherPath, WatcherName, Watcher, nullptr) < 0
        || sd_bus_match_signal(bus.get(), &owners, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
               "NameOwnerChanged", OwnerChanged, nullptr) < 0
        || sd_bus_request_name(bus.get(), WatcherName, 0) < 0) {
        std::cerr << "status-notifier-watcher: cannot offer " << WatcherName << '\n';
        return 1;
    }
    const SdBusSlot objectSlot(object);
    const SdBusSlot ownersSlot(owners);
    return ServeUntilTheBusGoes(bus.get());
}
