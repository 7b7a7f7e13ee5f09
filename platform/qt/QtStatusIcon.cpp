#include "platform/qt/QtStatusIcon.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>

namespace {

// The application's own icon where it has one.
QIcon StatusIconPicture()
{
    const QIcon own = QApplication::windowIcon();
    return own.isNull() ? QApplication::style()->standardIcon(QStyle::SP_DesktopIcon) : own;
}

}

QtStatusIcon::QtStatusIcon() : m_tree(m_menu), m_shortcuts(m_menu)
{
    m_menu.setObjectName("StatusIconMenu");
    EnableMenuItemsBeforeShowing(m_menu);
    m_icon.setIcon(StatusIconPicture());
    m_icon.setToolTip(QApplication::applicationDisplayName());
    m_icon.setContextMenu(&m_menu);
    QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_menu, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger)
            m_menu.popup(QCursor::pos());
    });
    m_tree.Sync();
}

QtStatusIcon::~QtStatusIcon()
{
    m_icon.hide();
}

void QtStatusIcon::SetOffered(bool offered)
{
    if (offered) {
        m_tree.Sync();
        if (QSystemTrayIcon::isSystemTrayAvailable())
            m_icon.show();
    } else {
        m_menu.hide();
        m_icon.hide();
    }
}

void QtStatusIcon::MenusChanged()
{
    m_tree.Sync();
    m_shortcuts.Sync();
}
