/*
 * Mirrors the application's menu tree into a holder widget as QMenus and QtMenuActions. Sync
 * flattens the tree depth-first into Nodes. Only when that shape differs from the last one does
 * Rebuild drop and recreate every menu, filling m_menus, m_titles and m_actions through AddMenu
 * and AddItems. In every case Sync then refreshes titles and items in place. The stored QPointers
 * and weak_ptrs let it skip widgets that Qt deleted and items that are gone.
 */
#include "platform/qt/QtMenuTree.h"

#include "platform/menus/MenuItem.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtMenuAction.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QMenu>

void EnableMenuItemsBeforeShowing(QMenu& menu)
{
    // The menu is the connection's context, so the handler goes away with the menu. Anything the
    // application throws stops in GuardUserAction.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [] {
        GuardUserAction([] {
            if (auto app = GetAppObject())
                app->EnableMenuItems();
        });
    });
}

QtMenuTree::QtMenuTree(QWidget& holder) : m_holder(&holder) { }

void QtMenuTree::Sync()
{
    // m_holder is a QPointer, so once the holder widget is deleted, Sync does nothing.
    if (!m_holder)
        return;
    auto app = GetAppObject();
    const MenuItem* tree = app ? app->MenuBar().get() : nullptr;

    std::vector<Node> shape;
    auto collect = [&shape](const MenuItem& parent, const auto& self) -> void {
        for (const auto& item : parent.Items()) {
            // The shape holds the item's identity, separator flag and child count. Adding,
            // removing or replacing an item changes it; a new text or enabled state does not, and
            // is applied in place below.
            shape.push_back({item.get(), item->IsSeparator(), item->Count()});
            self(*item, self);
        }
    };
    if (tree)
        collect(*tree, collect);
    if (shape != m_shape) {
        Rebuild(tree);
        m_shape = std::move(shape);
    }

    // A title whose menu item no longer exists is skipped.
    for (const MenuTitle& title : m_titles) {
        auto menu = title.menu.lock();
        if (!menu || !title.action)
            continue;
        title.action->setText(QString::fromStdString(menu->Text()));
        title.action->setEnabled(menu->Enabled());
    }
    for (const QPointer<QtMenuAction>& action : m_actions) {
        if (action)
            action->Sync();
    }
}

void QtMenuTree::Rebuild(const MenuItem* tree)
{
    // Deleted later rather than at once, since Sync can run from inside a menu's aboutToShow,
    // through EnableMenuItems and MenusChanged.
    for (const QPointer<QMenu>& menu : m_menus) {
        if (menu)
            menu->deleteLater();
    }
    m_menus.clear();
    m_titles.clear();
    m_actions.clear();
    // actions() returns a copy, so removing from the holder while looping over it is fine.
    for (QAction* action : m_holder->actions())
        m_holder->removeAction(action);
    // A null tree leaves the holder empty.
    if (!tree)
        return;
    // Each top-level item becomes a menu, whatever its kind.
    for (const auto& item : tree->Items()) {
        QMenu* menu = AddMenu(*m_holder, item);
        m_holder->addAction(menu->menuAction());
        m_menus.push_back(menu);
    }
}

QMenu* QtMenuTree::AddMenu(QWidget& parent, const Ref<MenuItem>& item)
{
    QMenu* menu = NewChild<QMenu>(&parent, QString::fromStdString(item->Text()));
    EnableMenuItemsBeforeShowing(*menu);
    // Every menu, nested or top-level, records its title action so that Sync can update its text
    // and enabled state.
    m_titles.push_back({item, menu->menuAction()});
    AddItems(*menu, *item);
    return menu;
}

void QtMenuTree::AddItems(QMenu& menu, const MenuItem& parent)
{
    for (const auto& item : parent.Items()) {
        if (item->IsSeparator()) {
            menu.addSeparator();
        } else if (item->Count() != 0) {
            menu.addMenu(AddMenu(menu, item));
        } else {
            auto* action = NewChild<QtMenuAction>(&menu, item);
            menu.addAction(action);
            m_actions.push_back(action);
        }
    }
}
