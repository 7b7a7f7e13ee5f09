#pragma once

#include "platform/core/Ref.h"
#include "platform/menus/Shortcut.h"
#include "platform/runtime/Delegate.h"

#include <string>
#include <vector>

class MenuBar;
class MenuItem;

// The application object. A chosen menu item runs the handler registered
// under its Name; the Quit item and the Edit items (EditUndo, EditCut,
// EditCopy, EditPaste, EditClear) are the framework's own.
class Application : public std::enable_shared_from_this<Application> {
public:
    virtual ~Application() = default;

    const Ref<::MenuBar>& MenuBar() const { return m_menuBar; }
    void SetMenuBar(Ref<::MenuBar> bar);

    // With AutoQuit the application quits when its last window is closed (a
    // hidden window is not closed). True unless switched off.
    bool AutoQuit() const { return m_autoQuit; }
    void SetAutoQuit(bool autoQuit) { m_autoQuit = autoQuit; }

    // A handler registered under an item's Name, in the order of
    // registration; registering again under a Name replaces its handler.
    struct MenuHandler {
        std::string itemName;
        Delegate handler;
    };
    void AddMenuHandler(const std::string& itemName, Delegate handler);
    bool HasMenuHandler(const std::string& itemName) const;
    const std::vector<MenuHandler>& MenuHandlers() const { return m_menuHandlers; }

    // Raises the Close event, then ends the event loop.
    void Quit();

    // Brings each item's enabled state up to date: an item with AutoEnable is
    // enabled when a handler is registered under its Name or when the
    // framework itself handles it.
    void EnableMenuItems();

    // The user's actions: choosing an item, and typing a shortcut, which
    // chooses the first enabled item of that key in display order.
    void ChooseMenuItem(const Ref<MenuItem>& item);
    bool TypeShortcut(const Shortcut& key);

    // The application's Close event, raised when it quits.
    virtual void Event_Close() { }

protected:
    Application() = default;

private:
    Ref<::MenuBar> m_menuBar;
    bool m_autoQuit = true;
    std::vector<MenuHandler> m_menuHandlers;
};

// Which standard edit a framework Edit item stands for; false for others.
bool IsStandardEditItem(const MenuItem& item);
