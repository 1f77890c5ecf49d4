/*
 * Sends one activity call to the screen-saver service, without awaiting a reply.
 */
#include "app/ui/DBusUserActivity.h"

#include <QDBusConnection>
#include <QDBusMessage>

void DBusUserActivity::SimulateUserActivity() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
      QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("SimulateUserActivity"));
  // Auto-start off: a missing service is not launched just to receive this call.
  call.setAutoStartService(false);
  bus.send(call);
}
