#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class Control;

// The description of a class as the framework keeps it: its registered name,
// its base, its methods in class-table order, its properties and the events
// that it handles.
struct PropertyInfo {
    std::string name;
    // "i4", "s" or "b"; for a window's control, the control's class.
    std::string type;
    std::string scope = "Public";
};

struct EventInfo {
    std::string event;
    std::string handler;
};

struct ClassInfo {
    std::string name;
    std::string base;
    std::vector<std::string> methods;
    std::vector<PropertyInfo> properties;
    std::vector<EventInfo> events;
    // For control classes: makes a new control of the class within a window.
    std::function<Ref<Control>()> create;
};

// The registry that initialize fills and finalize releases. A class table is
// built once: a second registration under the same name changes nothing.
namespace ClassTable {
void Register(ClassInfo info);
const ClassInfo* Lookup(const std::string& name);
std::vector<std::string> RegisteredNames();
void Release();
}
