#include "platform/qt/QtMenuBarView.h"

#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/qt/QtGuard.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QString ItemLabel(const MenuItem& item)
{
    QString label = QString::fromStdString(item.Text());
    if (auto shortcut = ParseShortcut(item.KeyboardShortcut()))
        label += '\t' + QString::fromStdString(ShortcutLabel(*shortcut));
    return label;
}

// Before a menu opens, the application brings its items' enabled states up
// to date; the change reaches the bars through MenusChanged.
void EnableMenuItems()
{
    GuardUserAction([] {
        if (auto app = GetAppObject())
            app->EnableMenuItems();
    });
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

QtMenuBarView::QtMenuBarView(QWidget& window) : m_bar(NewChild<QMenuBar>(&window))
{
    // The bar belongs in the window, also where the desktop offers a global one.
    m_bar->setNativeMenuBar(false);
    m_bar->show();
}

QtMenuBarView::~QtMenuBarView()
{
    // It may go from inside one of its own signals.
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
    }
}

void QtMenuBarView::Sync()
{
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

void QtMenuBarView::Rebuild(const MenuItem* tree)
{
    for (const QPointer<QMenu>& menu : m_menus) {
        if (menu)
            menu->deleteLater();
    }
    m_menus.clear();
    m_entries.clear();
    m_bar->clear();
    if (!tree)
        return;
    for (const auto& item : tree->Items()) {
        QMenu* menu = AddMenu(*m_bar, item);
        m_bar->addMenu(menu);
        m_menus.push_back(menu);
    }
}

QMenu* QtMenuBarView::AddMenu(QWidget& parent, const Ref<MenuItem>& item)
{
    QMenu* menu = NewChild<QMenu>(&parent, QString::fromStdString(item->Text()));
    QObject::connect(menu, &QMenu::aboutToShow, menu, EnableMenuItems);
    AddEntry(item, menu->menuAction(), true);
    AddItems(*menu, *item);
    return menu;
}

void QtMenuBarView::AddItems(QMenu& menu, const MenuItem& parent)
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

void QtMenuBarView::AddEntry(const Ref<MenuItem>& item, QAction* action, bool menu)
{
    m_entries.push_back({item, action, menu});
}
