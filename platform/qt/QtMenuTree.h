#pragma once

#include "platform/core/Ref.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <vector>

class MenuItem;
class QAction;
class QMenu;

// The application's menu tree, mirrored into a widget that holds menus: a
// window's menu bar, or the menu of the status icon. Texts keep their "&"
// marks, which become mnemonics; a shortcut is shown after a tab but is not
// a QAction shortcut, because Qt ignores keys that two actions share: each
// window's QtMenuShortcuts handle the keys. Choosing an item, and opening a
// menu, go to the application.
class QtMenuTree {
public:
    explicit QtMenuTree(QWidget& holder);

    // Brings the menus up to date: texts and enabled states in place, and
    // all of them anew when the tree's shape changed.
    void Sync();

private:
    struct Node {
        const MenuItem* item;
        bool separator;
        std::size_t items;
        friend bool operator==(const Node&, const Node&) = default;
    };
    struct Entry {
        std::weak_ptr<MenuItem> item;
        QPointer<QAction> action;
        bool menu;
    };

    void Rebuild(const MenuItem* tree);
    void AddItems(QMenu& menu, const MenuItem& parent);
    QMenu* AddMenu(QWidget& parent, const Ref<MenuItem>& item);
    void AddEntry(const Ref<MenuItem>& item, QAction* action, bool menu);

    QPointer<QWidget> m_holder;
    std::vector<Node> m_shape;
    std::vector<Entry> m_entries;
    std::vector<QPointer<QMenu>> m_menus;
};

// Before a menu opens, the application brings its items' enabled states up
// to date; the change reaches every mirror through MenusChanged.
void EnableMenuItemsBeforeShowing(QMenu& menu);
