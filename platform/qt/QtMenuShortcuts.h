#pragma once

#include <QPointer>

#include <vector>

class QShortcut;
class QWidget;

// The menu keys of the status icon's menu while it is open: one QShortcut
// per distinct key of the application's menu tree. Qt places an action's
// shortcut by the widgets that show the action, and the chain of a context
// menu's actions ends in no widget, so the actions' own shortcuts never
// match there. A key goes to the application, which chooses the first
// enabled item of that key in display order.
class QtMenuShortcuts {
public:
    explicit QtMenuShortcuts(QWidget& menu);
    ~QtMenuShortcuts();

    // Follows the keys of the application's menu tree.
    void Sync();

private:
    void Clear();

    QWidget& m_menu;
    std::vector<char> m_keys;
    std::vector<QPointer<QShortcut>> m_shortcuts;
};
