/*
 * Fills the class table with the framework's own classes and the control classes, giving each
 * control class a factory so a window can build a control by class name. Calling it twice changes
 * nothing, since Register ignores names already present.
 */
#include "platform/runtime/FrameworkClasses.h"

#include "platform/controls/BevelButton.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/Separator.h"
#include "platform/controls/StaticText.h"
#include "platform/controls/Timer.h"
#include "platform/runtime/ClassTable.h"

namespace {
// The factory default-constructs a fresh shared instance of C on each call; only the name, base
// and create are set, so methods, properties and events stay empty.
template <class C>
void RegisterControlClass(const char* name, const char* base)
{
    ClassTable::Register({.name = name, .base = base, .create = [] { return std::make_shared<C>(); }});
}
}

void InitializeFrameworkClasses()
{
    // Bases are registered before the classes derived from them, though Register itself does not
    // check that a base exists.
    ClassTable::Register({.name = "Object"});
    ClassTable::Register({.name = "Application", .base = "Object"});
    ClassTable::Register({.name = "Window", .base = "Object"});
    ClassTable::Register({.name = "MenuItem", .base = "Object"});
    ClassTable::Register({.name = "MenuBar", .base = "MenuItem"});
    ClassTable::Register({.name = "QuitMenuItem", .base = "MenuItem"});
    ClassTable::Register({.name = "AppleMenuItem", .base = "MenuItem"});
    ClassTable::Register({.name = "FileType", .base = "Object"});
    ClassTable::Register({.name = "Control", .base = "Object"});
    ClassTable::Register({.name = "RectControl", .base = "Control"});
    RegisterControlClass<PushButton>("PushButton", "RectControl");
    RegisterControlClass<BevelButton>("BevelButton", "RectControl");
    RegisterControlClass<RadioButton>("RadioButton", "RectControl");
    RegisterControlClass<CheckBox>("CheckBox", "RectControl");
    RegisterControlClass<StaticText>("StaticText", "RectControl");
    RegisterControlClass<EditField>("EditField", "RectControl");
    RegisterControlClass<Canvas>("Canvas", "RectControl");
    RegisterControlClass<Separator>("Separator", "RectControl");
    // Timer derives from Control, not RectControl, unlike every other control registered here.
    RegisterControlClass<Timer>("Timer", "Control");
}
