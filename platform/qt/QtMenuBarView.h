#pragma once

#include "platform/qt/QtMenuTree.h"

#include <QMenuBar>
#include <QPointer>

// A window's menu bar, showing the application's menu tree.
class QtMenuBarView {
public:
    explicit QtMenuBarView(QWidget& window);
    ~QtMenuBarView();

    QMenuBar& Bar() const { return *m_bar; }

    // Brings the bar up to date with the application's menu tree.
    void Sync() { m_tree.Sync(); }

private:
    QPointer<QMenuBar> m_bar;
    QtMenuTree m_tree;
};
