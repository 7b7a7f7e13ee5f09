#pragma once

#include <QPointer>

#include <vector>

class QShortcut;
class QWidget;

// The menu keys of one window: one QShortcut per distinct key of the
// application's menu tree. A key goes to the application, which chooses the
// first enabled item of that key in display order, so items that share a
// key ("Cmd+O" and "Cmd+o") still work.
class QtMenuShortcuts {
public:
    explicit QtMenuShortcuts(QWidget& window);
    ~QtMenuShortcuts();

    // Follows the keys of the application's menu tree.
    void Sync();

private:
    void Clear();

    QWidget& m_window;
    std::vector<char> m_keys;
    std::vector<QPointer<QShortcut>> m_shortcuts;
};
