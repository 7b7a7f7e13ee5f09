// What a desktop's panel does with the StatusNotifier items on the session
// bus: it registers as a host with the watcher, and reads and works an
// item's menu, whose object path the item names and which answers on
// com.canonical.dbusmenu.
//
//   ph_status_notifier_panel host           registers as a host, and stays
//   ph_status_notifier_panel layout NAME    one line a menu item, depth first:
//                                           DEPTH ID label=LABEL shortcut=KEYS
//   ph_status_notifier_panel click NAME ID  the item of that id is clicked
//
// KEYS are the keys of the item's shortcut joined by "+" ("Control+Q"),
// empty when the item has none.

#include "platform/commands/screencapture/SdBusHandles.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* ItemPath = "/StatusNotifierItem";
constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* MenuInterface = "com.canonical.dbusmenu";
constexpr const char* WatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";

struct Failure {
    std::string what;
};

void Check(int r, const std::string& what)
{
    if (r < 0)
        throw Failure{what};
}

std::string ReadString(sd_bus_message* message)
{
    const char* text = nullptr;
    Check(sd_bus_message_read(message, "s", &text), "a text");
    return text;
}

// The shortcut property: a list of key combinations, each a list of keys.
std::string ReadShortcut(sd_bus_message* message)
{
    std::string keys;
    Check(sd_bus_message_enter_container(message, 'v', "aas"), "a shortcut");
    Check(sd_bus_message_enter_container(message, 'a', "as"), "a shortcut's combinations");
    int r = 0;
    while ((r = sd_bus_message_enter_container(message, 'a', "s")) > 0) {
        const char* key = nullptr;
        while ((r = sd_bus_message_read(message, "s", &key)) > 0)
            keys += (keys.empty() ? "" : "+") + std::string(key);
        Check(r, "a key");
        Check(sd_bus_message_exit_container(message), "a combination");
    }
    Check(r, "a combination");
    Check(sd_bus_message_exit_container(message), "a shortcut's combinations");
    Check(sd_bus_message_exit_container(message), "a shortcut");
    return keys;
}

// One layout item, (ia{sv}av), with the items below it.
void PrintItem(sd_bus_message* message, int depth)
{
    Check(sd_bus_message_enter_container(message, 'r', "ia{sv}av"), "a menu item");
    int id = 0;
    Check(sd_bus_message_read(message, "i", &id), "an item's id");
    std::string label;
    std::string shortcut;
    Check(sd_bus_message_enter_container(message, 'a', "{sv}"), "an item's properties");
    int r = 0;
    while ((r = sd_bus_message_enter_container(message, 'e', "sv")) > 0) {
        const std::string name = ReadString(message);
        if (name == "label") {
            Check(sd_bus_message_enter_container(message, 'v', "s"), "a label");
            label = ReadString(message);
            Check(sd_bus_message_exit_container(message), "a label");
        } else if (name == "shortcut") {
            shortcut = ReadShortcut(message);
        } else {
            Check(sd_bus_message_skip(message, "v"), "a property");
        }
        Check(sd_bus_message_exit_container(message), "a property");
    }
    Check(r, "a property");
    Check(sd_bus_message_exit_container(message), "an item's properties");
    if (depth > 0)
        std::cout << depth << ' ' << id << " label=" << label << " shortcut=" << shortcut << '\n';

    Check(sd_bus_message_enter_container(message, 'a', "v"), "an item's items");
    while ((r = sd_bus_message_enter_container(message, 'v', "(ia{sv}av)")) > 0) {
        PrintItem(message, depth + 1);
        Check(sd_bus_message_exit_container(message), "an item below");
    }
    Check(r, "an item below");
    Check(sd_bus_message_exit_container(message), "an item's items");
    Check(sd_bus_message_exit_container(message), "a menu item");
}

std::string MenuPath(sd_bus* bus, const std::string& service)
{
    SdBusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_get_property(bus, service.c_str(), ItemPath, ItemInterface, "Menu", error.get(), &raw, "o") < 0)
        throw Failure{std::string("the item's menu: ") + error.Message()};
    const SdBusMessage reply(raw);
    const char* path = nullptr;
    Check(sd_bus_message_read(reply.get(), "o", &path), "the item's menu");
    return path;
}

void Layout(sd_bus* bus, const std::string& service)
{
    SdBusError error;
    sd_bus_message* raw = nullptr;
    if (sd_bus_call_method(bus, service.c_str(), MenuPath(bus, service).c_str(), MenuInterface, "GetLayout", error.get(), &raw,
            "iias", 0, -1, 0)
        < 0)
        throw Failure{std::string("GetLayout: ") + error.Message()};
    const SdBusMessage reply(raw);
    std::uint32_t revision = 0;
    Check(sd_bus_message_read(reply.get(), "u", &revision), "the layout's revision");
    PrintItem(reply.get(), 0);
}

void Click(sd_bus* bus, const std::string& service, int id)
{
    SdBusError error;
    if (sd_bus_call_method(bus, service.c_str(), MenuPath(bus, service).c_str(), MenuInterface, "Event", error.get(), nullptr,
            "isvu", id, "clicked", "i", 0, 0u)
        < 0)
        throw Failure{std::string("Event: ") + error.Message()};
}

// A host stays on the bus for as long as it shows the items.
void Host(sd_bus* bus)
{
    const char* name = nullptr;
    Check(sd_bus_get_unique_name(bus, &name), "the host's name");
    SdBusError error;
    if (sd_bus_call_method(bus, WatcherName, WatcherPath, WatcherName, "RegisterStatusNotifierHost", error.get(), nullptr, "s", name)
        < 0)
        throw Failure{std::string("RegisterStatusNotifierHost: ") + error.Message()};
    std::cout << "registered" << std::endl;
    while (sd_bus_process(bus, nullptr) >= 0)
        sd_bus_wait(bus, UINT64_MAX);
}

}

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (!(argc == 2 && command == "host") && !(argc == 3 && command == "layout") && !(argc == 4 && command == "click")) {
        std::cerr << "usage: ph_status_notifier_panel host | layout NAME | click NAME ID\n";
        return 2;
    }
    sd_bus* raw = nullptr;
    if (sd_bus_open_user(&raw) < 0) {
        std::cerr << "status-notifier-panel: the session bus cannot be reached\n";
        return 1;
    }
    const SdBus bus(raw);
    try {
        if (command == "host")
            Host(bus.get());
        else if (command == "layout")
            Layout(bus.get(), argv[2]);
        else
            Click(bus.get(), argv[2], std::atoi(argv[3]));
    } catch (const Failure& failure) {
        std::cerr << "status-notifier-panel: " << command << ": " << failure.what << '\n';
        return 1;
    }
    return 0;
}
