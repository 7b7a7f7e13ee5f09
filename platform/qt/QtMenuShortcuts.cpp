/*
 * Keeps one application-wide QShortcut per distinct key of the application's menu tree, each a
 * child of the given menu widget, and sends a typed key to TypeMenuKey. Sync walks the tree and
 * rebuilds the shortcuts only when the list of keys differs from the one stored. Clear disables
 * the old shortcuts and defers their deletion, so one of them can be removed while its own signal
 * runs.
 */
#include "platform/qt/QtMenuShortcuts.h"

#include "platform/menus/MenuItem.h"
#include "platform/menus/Shortcut.h"
#include "platform/qt/QtGuard.h"
#include "platform/qt/QtMenuAction.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"

#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace {

// Walks depth-first, each item before its children. A key already in the list is skipped, so keys
// holds each key once, in the order it is first met.
void CollectKeys(const MenuItem& parent, std::vector<char>& keys)
{
    for (const auto& item : parent.Items()) {
        auto shortcut = ParseShortcut(item->KeyboardShortcut());
        if (shortcut && std::find(keys.begin(), keys.end(), shortcut->key) == keys.end())
            keys.push_back(shortcut->key);
        CollectKeys(*item, keys);
    }
}

}

QtMenuShortcuts::QtMenuShortcuts(QWidget& menu) : m_menu(menu)
{
    Sync();
}

QtMenuShortcuts::~QtMenuShortcuts()
{
    Clear();
}

void QtMenuShortcuts::Sync()
{
    std::vector<char> keys;
    auto app = GetAppObject();
    if (app && app->MenuBar())
        CollectKeys(*app->MenuBar(), keys);
    // The order counts as well: {'O','S'} against a stored {'S','O'} rebuilds everything.
    if (keys == m_keys)
        return;
    Clear();
    m_keys = std::move(keys);
    for (char key : m_keys) {
        const Shortcut shortcut{key};
        auto* keyHandler = NewChild<QShortcut>(&m_menu, QtKeyOf(shortcut));
        keyHandler->setAutoRepeat(false);
        // The menu and the submenus open over it are popups of their own.
        keyHandler->setContext(Qt::ApplicationShortcut);
        const auto type = [shortcut] { TypeMenuKey(shortcut); };
        QObject::connect(keyHandler, &QShortcut::activated, keyHandler, type);
        // An ambiguous match takes the same path, so a key that other shortcuts also hold still
        // reaches the application's own rule.
        QObject::connect(keyHandler, &QShortcut::activatedAmbiguously, keyHandler, type);
        m_shortcuts.push_back(keyHandler);
    }
}

void QtMenuShortcuts::Clear()
{
    // A shortcut may go from inside its own signal.
    for (const QPointer<QShortcut>& shortcut : m_shortcuts) {
        // The QPointer is null once Qt has deleted the shortcut, for example along with its menu.
        if (shortcut) {
            // Disabled at once so it matches no key before the deferred deletion runs.
            shortcut->setEnabled(false);
            shortcut->deleteLater();
        }
    }
    m_shortcuts.clear();
    m_keys.clear();
}
