/*
 * Keeps a tree of menu items and tells the running backend whenever what the menus show changes:
 * an item's text, shortcut or enabled state, or its list of items.
 */
#include "platform/menus/MenuItem.h"

#include "platform/runtime/Runtime.h"

namespace {
void TellBackend()
{
    // While the runtime is not running, building menus calls no backend.
    if (RuntimeRunning())
        RuntimeBackend().MenusChanged();
}
}

void MenuItem::SetText(std::string text)
{
    m_text = std::move(text);
    TellBackend();
}

void MenuItem::SetKeyboardShortcut(std::string shortcut)
{
    m_keyboardShortcut = std::move(shortcut);
    TellBackend();
}

void MenuItem::SetEnabled(bool enabled)
{
    // Setting the same state again does not call the backend.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    TellBackend();
}

void MenuItem::Append(Ref<MenuItem> item)
{
    m_items.push_back(std::move(item));
    TellBackend();
}

Ref<MenuItem> MenuItem::Child(const std::string& name) const
{
    for (const auto& item : m_items) {
        if (item->Name() == name)
            return item;
    }
    return nullptr;
}

Ref<MenuItem> MenuItem::Lookup(const std::string& name) const
{
    for (const auto& item : m_items) {
        if (item->Name() == name)
            return item;
        // The search goes into each item's own items before its next sibling, so a nested match
        // wins over a later top-level one.
        if (auto found = item->Lookup(name))
            return found;
    }
    return nullptr;
}
