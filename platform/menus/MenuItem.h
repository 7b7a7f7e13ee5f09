#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <vector>

// A menu or a menu item, known by its Name. A menu is an item with items
// appended to it; the menu bar holds the menus. An item whose Text is "-"
// is a separator.
class MenuItem : public std::enable_shared_from_this<MenuItem> {
public:
    MenuItem() = default;
    virtual ~MenuItem() = default;

    virtual const char* ClassName() const { return "MenuItem"; }

    const std::string& Name() const { return m_name; }
    const std::string& Text() const { return m_text; }
    const std::string& KeyboardShortcut() const { return m_keyboardShortcut; }
    bool AutoEnable() const { return m_autoEnable; }
    bool Enabled() const { return m_enabled; }
    void SetName(std::string name) { m_name = std::move(name); }
    void SetText(std::string text);
    void SetKeyboardShortcut(std::string shortcut);
    void SetAutoEnable(bool autoEnable) { m_autoEnable = autoEnable; }
    void SetEnabled(bool enabled);

    bool IsSeparator() const { return m_text == "-"; }

    void Append(Ref<MenuItem> item);
    std::size_t Count() const { return m_items.size(); }
    const Ref<MenuItem>& Item(std::size_t index) const { return m_items.at(index); }
    const std::vector<Ref<MenuItem>>& Items() const { return m_items; }
    // The item of that Name among this one's own items; nil when none.
    Ref<MenuItem> Child(const std::string& name) const;
    // The first item of that Name anywhere below this one, depth first in
    // display order; nil when none.
    Ref<MenuItem> Lookup(const std::string& name) const;

private:
    std::string m_name;
    std::string m_text;
    std::string m_keyboardShortcut;
    bool m_autoEnable = true;
    bool m_enabled = true;
    std::vector<Ref<MenuItem>> m_items;
};

// The bar that holds the menus.
class MenuBar : public MenuItem {
public:
    const char* ClassName() const override { return "MenuBar"; }
};

// Choosing it quits the application.
class QuitMenuItem : public MenuItem {
public:
    const char* ClassName() const override { return "QuitMenuItem"; }
};

// The item that shows what the application is; an ordinary item here.
class AppleMenuItem : public MenuItem {
public:
    const char* ClassName() const override { return "AppleMenuItem"; }
};
