#include "platform/qt/QtMenuTree.h"

#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/qt/QtGuard.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QMenu>

namespace {

QString ItemLabel(const MenuItem& item)
{
    QString label = QString::fromStdString(item.Text());
    if (auto shortcut = ParseShortcut(item.KeyboardShortcut()))
        label += '\t' + QString::fromStdString(ShortcutLabel(*shortcut));
    return label;
}

void Choose(const std::weak_ptr<MenuItem>& chosen)
{
    GuardUserAction([&] {
        auto item = chosen.lock();
        auto app = GetAppObject();
        if (item && app)
            app->ChooseMenuItem(item);
    });
}

}

void EnableMenuItemsBeforeShowing(QMenu& menu)
{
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
    if (!m_holder)
        return;
    auto app = GetAppObject();
    const MenuItem* tree = app ? app->MenuBar().get() : nullptr;

    std::vector<Node> shape;
    auto collect = [&shape](const MenuItem& parent, const auto& self) -> void {
        for (const auto& item : parent.Items()) {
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

    for (const Entry& entry : m_entries) {
        auto item = entry.item.lock();
        if (!item || !entry.action)
            continue;
        entry.action->setText(entry.menu ? QString::fromStdString(item->Text()) : ItemLabel(*item));
        entry.action->setEnabled(item->Enabled());
    }
}

void QtMenuTree::Rebuild(const MenuItem* tree)
{
    for (const QPointer<QMenu>& menu : m_menus) {
        if (menu)
            menu->deleteLater();
    }
    m_menus.clear();
    m_entries.clear();
    for (QAction* action : m_holder->actions())
        m_holder->removeAction(action);
    if (!tree)
        return;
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
    AddEntry(item, menu->menuAction(), true);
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
            QAction* action = menu.addAction(ItemLabel(*item));
            std::weak_ptr<MenuItem> chosen = item;
            QObject::connect(action, &QAction::triggered, action, [chosen] { Choose(chosen); });
            AddEntry(item, action, false);
        }
    }
}

void QtMenuTree::AddEntry(const Ref<MenuItem>& item, QAction* action, bool menu)
{
    m_entries.push_back({item, action, menu});
}
