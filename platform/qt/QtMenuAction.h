#pragma once

#include "platform/core/Ref.h"
#include "platform/menus/Shortcut.h"

#include <QAction>
#include <QKeySequence>

class MenuItem;

// A menu item in a window's menu bar or in the status icon's menu: its
// Text, with the "&" marks that become mnemonics, its KeyboardShortcut as
// the action's own shortcut, shown beside the text and offered to the
// desktop with the menu, and its enabled state. Choosing it goes to
// Application::ChooseMenuItem, and typing its key to
// Application::TypeShortcut.
class QtMenuAction : public QAction {
public:
    QtMenuAction(const Ref<MenuItem>& item, QObject* parent);

    // Brings the text, the shortcut and the enabled state up to date.
    void Sync();

protected:
    bool event(QEvent* event) override;

private:
    std::weak_ptr<MenuItem> m_item;
};

// The key of a menu item's shortcut, as Qt takes it.
QKeySequence QtKeyOf(const Shortcut& shortcut);

// A menu key that the user typed goes to the application, which chooses the
// first enabled item of that key in display order.
void TypeMenuKey(const Shortcut& shortcut);
