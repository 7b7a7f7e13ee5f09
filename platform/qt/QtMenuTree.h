#pragma once

#include "platform/core/Ref.h"
#include "platform/qt/QtMenuAction.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class MenuItem;
class QAction;
class QMenu;

// The application's menu tree, mirrored into a widget that holds menus: a
// window's menu bar, or the menu of the status icon. Each item is a
// QtMenuAction; a menu's title keeps its "&" marks, which become mnemonics.
// Opening a menu goes to the application.
class QtMenuTree {
public:
    explicit QtMenuTree(QWidget& holder);

    // Brings the menus up to date: texts, shortcuts and enabled states in
    // place, and all of them anew when the tree's shape changed.
    void Sync();

private:
    struct Node {
        const MenuItem* item;
        bool separator;
        std::size_t items;
        friend bool operator==(const Node&, const Node&) = default;
    };
    struct MenuTitle {
        std::weak_ptr<MenuItem> menu;
        QPointer<QAction> action;
    };

    void Rebuild(const MenuItem* tree);
    void AddItems(QMenu& menu, const MenuItem& parent);
    QMenu* AddMenu(QWidget& parent, const Ref<MenuItem>& item);

    QPointer<QWidget> m_holder;
    std::vector<Node> m_shape;
    std::vector<MenuTitle> m_titles;
    std::vector<QPointer<QtMenuAction>> m_actions;
    std::vector<QPointer<QMenu>> m_menus;
};

// Before a menu opens, the application brings its items' enabled states up
// to date; the change reaches every mirror through MenusChanged.
void EnableMenuItemsBeforeShowing(QMenu& menu);
