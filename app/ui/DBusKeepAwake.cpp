/*
 * Holds at most one screen-saver inhibit request on the session bus. Inhibit sends it without
 * waiting and keeps the pending call; TakeAnswer waits for that call and keeps the cookie from a
 * reply with arguments. Cookie and Release take the answer first, and Release sends UnInhibit with
 * the cookie, blocking until it is answered; the destructor releases.
 */
#include "app/ui/DBusKeepAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");

}  // namespace

DBusKeepAwake::~DBusKeepAwake() { Release(); }

void DBusKeepAwake::Inhibit() {
  // A request in flight or already held makes a second call do nothing, so one cookie at most is
  // held.
  if (m_pending || m_cookie) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << QStringLiteral("Tyrna") << QStringLiteral("The instrument panel is showing live vehicle data");
  m_pending = bus.asyncCall(call, kTimeoutMs);
}

void DBusKeepAwake::TakeAnswer() {
  if (!m_pending) return;
  m_pending->waitForFinished();
  const QDBusMessage reply = m_pending->reply();
  m_pending.reset();
  // An error reply or a timeout leaves no cookie: Release then sends nothing, and Inhibit may ask
  // again.
  if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
    m_cookie = reply.arguments().front().toUInt();
}

std::optional<uint> DBusKeepAwake::Cookie() {
  TakeAnswer();
  return m_cookie;
}

void DBusKeepAwake::Release() {
  TakeAnswer();
  if (!m_cookie) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << *m_cookie;
  // Cleared before the call, so a later Release, such as the destructor's, sends nothing more.
  m_cookie.reset();
  // Waited for, so the request is given back before the program ends.
  QDBusConnection::sessionBus().call(call, QDBus::Block, kTimeoutMs);
}
