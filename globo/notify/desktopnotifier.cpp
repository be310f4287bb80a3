#include "desktopnotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kShowMilliseconds = 8000;
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

bool DesktopNotifier::available() const
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A service that the bus can start on demand counts, as for a notification daemon.
    const auto registered = bus.interface()->isServiceRegistered(kService);
    if (registered.isValid() && registered.value())
        return true;
    const auto activatable = bus.interface()->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}

bool DesktopNotifier::notify(const QString& title, const QString& body)
{
    if (!available())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The body is markup to some servers: send it as plain text.
    QString plain = body.toHtmlEscaped();
    call << QStringLiteral("globo") << 0u << QStringLiteral("globo") << title << plain << QStringList()
         << QVariantMap() << kShowMilliseconds;
    if (!QDBusConnection::sessionBus().send(call))
        return false;
    ++sent_;
    return true;
}
