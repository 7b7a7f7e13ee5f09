#pragma once

#include "platform/core/Ref.h"

#include <QAction>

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
