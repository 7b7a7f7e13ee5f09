#include "platform/qt/QtStatusIcon.h"

#include "platform/qt/StatusNotifierHosts.h"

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

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}

QtStatusIcon::QtStatusIcon() : m_tree(m_menu), m_shortcuts(m_menu)
{
    m_menu.setObjectName("StatusIconMenu");
    EnableMenuItemsBeforeShowing(m_menu);
    m_tree.Sync();
    if (!OnX11())
        m_hosts = std::make_unique<StatusNotifierHosts>([this] { ShowIcon(); });
}

QtStatusIcon::~QtStatusIcon()
{
    if (m_icon)
        m_icon->hide();
}

void QtStatusIcon::SetOffered(bool offered)
{
    m_offered = offered;
    if (offered) {
        m_tree.Sync();
        ShowIcon();
    } else {
        m_menu.hide();
        if (m_icon)
            m_icon->hide();
    }
}

void QtStatusIcon::ShowIcon()
{
    if (!m_offered)
        return;
    // On X11, Qt itself puts a shown icon into a system tray that starts
    // later. Elsewhere the tray is a StatusNotifier host, which Qt looks for
    // only once, when the process makes its first tray icon: the icon is
    // made when a host is there, and no sooner.
    if (!m_icon && (OnX11() || StatusNotifierHosts::Registered())) {
        m_icon = std::make_unique<QSystemTrayIcon>(StatusIconPicture());
        m_icon->setToolTip(QApplication::applicationDisplayName());
        m_icon->setContextMenu(&m_menu);
        QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, &m_menu,
                         [this](QSystemTrayIcon::ActivationReason why) {
                             if (why == QSystemTrayIcon::Trigger)
                                 m_menu.popup(QCursor::pos());
                         });
    }
    if (m_icon)
        m_icon->show();
}

void QtStatusIcon::MenusChanged()
{
    m_tree.Sync();
    m_shortcuts.Sync();
}
