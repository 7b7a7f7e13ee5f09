#include "platform/qt/QtMenuBarView.h"

#include "platform/qt/QtGuard.h"

QtMenuBarView::QtMenuBarView(QWidget& window) : m_bar(NewChild<QMenuBar>(&window)), m_tree(*m_bar)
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
