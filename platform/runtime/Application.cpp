/*
 * Keeps the menu bar's enabled states in step with the registered handlers and the items the
 * framework handles itself, and routes a chosen item or a typed shortcut to whatever acts on it.
 * SetMenuBar and AddMenuHandler re-run EnableMenuItems at once, and ChooseMenuItem and
 * TypeShortcut run it before they read Enabled, so a choice sees the current state. A chosen item
 * goes to Quit, then to the backend's standard edit, then to its registered handler through
 * RuntimeDispatch, in that order.
 */
#include "platform/runtime/Application.h"

#include "platform/menus/MenuItem.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
// Matches the exact Name, case included: "EditCopy" gives Copy, while "editcopy" or "Copy" gives
// nothing.
std::optional<StandardEdit> StandardEditOf(const MenuItem& item)
{
    const std::string& n = item.Name();
    if (n == "EditUndo")
        return StandardEdit::Undo;
    if (n == "EditCut")
        return StandardEdit::Cut;
    if (n == "EditCopy")
        return StandardEdit::Copy;
    if (n == "EditPaste")
        return StandardEdit::Paste;
    if (n == "EditClear")
        return StandardEdit::Clear;
    return std::nullopt;
}

bool IsQuitItem(const MenuItem& item)
{
    // The Quit item is known by its dynamic type rather than its Name, so a QuitMenuItem under any
    // Name quits.
    return dynamic_cast<const QuitMenuItem*>(&item) != nullptr;
}

// The handler registered under the Name, in a const list or one to change.
template <class Handlers>
auto FindMenuHandler(Handlers& handlers, const std::string& itemName)
{
    return std::find_if(handlers.begin(), handlers.end(),
                        [&](const auto& registered) { return registered.itemName == itemName; });
}

// Depth-first, each item before its children, which is display order; the menu given is not
// visited itself, only what lies under it.
template <class Visit>
void ForEachItem(const MenuItem& menu, const Visit& visit)
{
    for (const auto& item : menu.Items()) {
        visit(item);
        ForEachItem(*item, visit);
    }
}
}

bool IsStandardEditItem(const MenuItem& item)
{
    return StandardEditOf(item).has_value();
}

void Application::SetMenuBar(Ref<::MenuBar> bar)
{
    m_menuBar = std::move(bar);
    EnableMenuItems();
}

void Application::AddMenuHandler(const std::string& itemName, Delegate handler)
{
    // A handler of another signature is rejected before anything is stored, so the list stays as
    // it was.
    if (handler.Signature() != Delegate::CommandSignature)
        throw std::invalid_argument("a menu handler for " + itemName + " needs the signature "
                                    + Delegate::CommandSignature);
    // Replacing in place keeps the handler's first place in the registration order.
    auto registered = FindMenuHandler(m_menuHandlers, itemName);
    if (registered != m_menuHandlers.end())
        registered->handler = std::move(handler);
    else
        m_menuHandlers.push_back({itemName, std::move(handler)});
    EnableMenuItems();
}

bool Application::HasMenuHandler(const std::string& itemName) const
{
    return FindMenuHandler(m_menuHandlers, itemName) != m_menuHandlers.end();
}

void Application::Quit()
{
    RuntimeQuit();
}

void Application::EnableMenuItems()
{
    if (!m_menuBar)
        return;
    ForEachItem(*m_menuBar, [this](const Ref<MenuItem>& item) {
        // Items without AutoEnable keep whatever state was set on them, and separators are never
        // touched.
        if (!item->AutoEnable() || item->IsSeparator())
            return;
        // An item with subitems is a menu and stays enabled whether or not anything is registered
        // under its Name.
        const bool menu = item->Count() != 0;
        item->SetEnabled(menu || HasMenuHandler(item->Name()) || IsQuitItem(*item)
                         || IsStandardEditItem(*item));
    });
}

void Application::ChooseMenuItem(const Ref<MenuItem>& item)
{
    EnableMenuItems();
    if (!item || !item->Enabled() || item->IsSeparator())
        return;
    if (IsQuitItem(*item)) {
        Quit();
        return;
    }
    if (auto edit = StandardEditOf(*item)) {
        RuntimeBackend().PerformStandardEdit(*edit);
        return;
    }
    auto registered = FindMenuHandler(m_menuHandlers, item->Name());
    if (registered == m_menuHandlers.end())
        return;
    // The delegate is copied so that the handler can add or replace handlers while it runs without
    // the closure pointing into a vector that push_back may reallocate.
    Delegate bound = registered->handler;
    RuntimeDispatch([bound] { bound.InvokeCommand(); });
}

bool Application::TypeShortcut(const Shortcut& key)
{
    if (!m_menuBar)
        return false;
    EnableMenuItems();
    Ref<MenuItem> chosen;
    ForEachItem(*m_menuBar, [&](const Ref<MenuItem>& item) {
        // Once chosen is set the rest of the walk is ignored, so the first enabled match in
        // display order wins.
        if (!chosen && item->Enabled() && ParseShortcut(item->KeyboardShortcut()) == key)
            chosen = item;
    });
    if (!chosen)
        return false;
    ChooseMenuItem(chosen);
    return true;
}
