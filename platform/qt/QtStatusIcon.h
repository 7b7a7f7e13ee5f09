#pragma once

#include "platform/qt/QtMenuShortcuts.h"
#include "platform/qt/QtMenuTree.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <memory>

class StatusNotifierHosts;

// The application's menus in the desktop's tray, while the framework offers
// them outside the windows: an icon whose menu holds the application's menus
// with the same items, enabled states and handlers as a window's menu bar.
// A click on the icon opens the menu, as does the desktop's own gesture for
// an icon's menu. Where the desktop has no tray, nothing shows; a tray that
// comes while the menus are offered gets the icon.
class QtStatusIcon {
public:
    QtStatusIcon();
    ~QtStatusIcon();

    void SetOffered(bool offered);
    // The application's menu tree, or an item's state, changed.
    void MenusChanged();

private:
    void ShowIcon();

    QMenu m_menu;
    QtMenuTree m_tree;
    QtMenuShortcuts m_shortcuts;
    bool m_offered = false;
    // Made once a tray is there, see ShowIcon.
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<StatusNotifierHosts> m_hosts;
};
