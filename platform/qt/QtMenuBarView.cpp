#include "platform/qt/QtMenuBarView.h"

#include "platform/qt/QtGuard.h"

QtMenuBarView::QtMenuBarView(QWidget& window) : m_bar(NewChild<QMenuBar>(&window)), m_tree(*m_bar)
{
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
