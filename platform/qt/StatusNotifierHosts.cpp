/*
 * Two bus subscriptions, one for the watcher service appearing and one for its host-registered
 * signal, both lead to Changed, which reads the watcher's property before calling back.
 */
#include "platform/qt/StatusNotifierHosts.h"

#include <QDBusConnection>
#include <QDBusInterface>

namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString WatcherPath = QStringLiteral("/StatusNotifierWatcher");

}

StatusNotifierHosts::StatusNotifierHosts(std::function<void()> onHost)
    : m_watcher(WatcherService, QDBusConnection::sessionBus(), QDBusServiceWatcher::WatchForRegistration)
    , m_onHost(std::move(onHost))
{
    QObject::connect(&m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierHosts::Changed);
    QDBusConnection::sessionBus().connect(WatcherService, WatcherPath, WatcherService,
                                          QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Changed()));
}

bool StatusNotifierHosts::Registered()
{
    const QDBusInterface watcher(WatcherService, WatcherPath, WatcherService, QDBusConnection::sessionBus());
    // Without a watcher owning the name the interface is invalid, so the property is not read and
    // the answer is false.
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

void StatusNotifierHosts::Changed()
{
    if (Registered())
        m_onHost();
}
