#pragma once

#include <QDBusServiceWatcher>
#include <QObject>

#include <functional>

// The StatusNotifier hosts of the session bus: the panels that show tray
// icons, and the only tray of a Wayland desktop. They register with the
// desktop's StatusNotifier watcher; this tells whether one has, and calls
// back when one does, also when the watcher itself comes later.
class StatusNotifierHosts : public QObject {
    Q_OBJECT

public:
    explicit StatusNotifierHosts(std::function<void()> onHost);

    // Whether a watcher is on the bus and a host has registered with it.
    static bool Registered();

private slots:
    void Changed();

private:
    QDBusServiceWatcher m_watcher;
    std::function<void()> m_onHost;
};
