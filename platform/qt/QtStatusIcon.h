#pragma once

#include "platform/qt/QtMenuShortcuts.h"
#include "platform/qt/QtMenuTree.h"

#include <QMenu>
#include <QSystemTrayIcon>

// The application's menus in the desktop's tray, while the framework offers
// them outside the windows: an icon whose menu holds the application's menus
// with the same items, enabled states and handlers as a window's menu bar.
// A click on the icon opens the menu, as does the desktop's own gesture for
// an icon's menu. Where the desktop has no tray, nothing shows.
class QtStatusIcon {
public:
    QtStatusIcon();
    ~QtStatusIcon();

    void SetOffered(bool offered);
    // The application's menu tree, or an item's state, changed.
    void MenusChanged();

private:
    QMenu m_menu;
    QtMenuTree m_tree;
    QtMenuShortcuts m_shortcuts;
    QSystemTrayIcon m_icon;
};
