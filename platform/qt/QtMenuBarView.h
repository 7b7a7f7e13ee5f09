#pragma once

#include "platform/core/Ref.h"

#include <QMenuBar>
#include <QPointer>

#include <cstddef>
#include <vector>

class MenuItem;
class QAction;
class QMenu;

// A window's menu bar, showing the application's menu tree. Texts keep
// their "&" marks, which become mnemonics; a shortcut is shown after a tab
// but is not a QAction shortcut, because Qt ignores keys that two actions
// share: the window's QtMenuShortcuts handle the keys.
class QtMenuBarView {
public:
    explicit QtMenuBarView(QWidget& window);
    ~QtMenuBarView();

    QMenuBar& Bar() const { return *m_bar; }

    // Brings the bar up to date: texts and enabled states in place, and the
    // whole bar anew when the tree's shape changed.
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

    QPointer<QMenuBar> m_bar;
    std::vector<Node> m_shape;
    std::vector<Entry> m_entries;
    std::vector<QPointer<QMenu>> m_menus;
};
