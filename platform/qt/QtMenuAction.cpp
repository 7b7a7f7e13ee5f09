#include "platform/qt/QtMenuAction.h"

#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/qt/QtGuard.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QEvent>

QKeySequence QtKeyOf(const Shortcut& shortcut)
{
    return QKeySequence(QString::fromStdString(ShortcutLabel(shortcut)), QKeySequence::PortableText);
}

void TypeMenuKey(const Shortcut& shortcut)
{
    GuardUserAction([&] {
        if (auto app = GetAppObject())
            app->TypeShortcut(shortcut);
    });
}

QtMenuAction::QtMenuAction(const Ref<MenuItem>& item, QObject* parent) : QAction(parent), m_item(item)
{
    // A key held down chooses its item once, as a click does.
    setAutoRepeat(false);
    // Qt takes an open menu for the active window, where a window's own
    // shortcuts would not reach; the keys are the application's, so they
    // work while a menu is open as well. The visible menus of several
    // windows hold the same key then, and it reaches one of their actions.
    setShortcutContext(Qt::ApplicationShortcut);
    // The status icon's menu is a context menu, where Qt would hide the
    // shortcuts by default; they work there as well, so they show.
    setShortcutVisibleInContextMenu(true);
    QObject::connect(this, &QAction::triggered, this, [this] {
        GuardUserAction([this] {
            auto chosen = m_item.lock();
            auto app = GetAppObject();
            if (chosen && app)
                app->ChooseMenuItem(chosen);
        });
    });
    Sync();
}

void QtMenuAction::Sync()
{
    auto item = m_item.lock();
    if (!item)
        return;
    setText(QString::fromStdString(item->Text()));
    const auto shortcut = ParseShortcut(item->KeyboardShortcut());
    setShortcut(shortcut ? QtKeyOf(*shortcut) : QKeySequence());
    setEnabled(item->Enabled());
}

bool QtMenuAction::event(QEvent* event)
{
    if (event->type() != QEvent::Shortcut)
        return QAction::event(event);
    // Qt hands a key that two actions of the window share (File and Window >
    // Open Capture Window both take Ctrl+O) to one of them as ambiguous and
    // triggers neither. Every typed key goes to the framework's own rule
    // instead, which chooses the first enabled item of that key: a shared
    // key works, and runs one command.
    auto item = m_item.lock();
    if (auto shortcut = item ? ParseShortcut(item->KeyboardShortcut()) : std::nullopt)
        TypeMenuKey(*shortcut);
    return true;
}
