#pragma once
// Keeps the display and the machine awake through the desktop's screen-saver service on the
// session bus (org.freedesktop.ScreenSaver Inhibit, given back with UnInhibit). The request is
// sent without waiting, so start-up never stalls on the bus; a desktop without the service, or
// without a session bus, leaves the program as it is, silently.

#include <QDBusPendingCall>
#include <optional>

#include "app/KeepAwake.h"

class DBusKeepAwake : public KeepAwake {
public:
  static constexpr int kTimeoutMs = 2000;

  DBusKeepAwake() = default;
  DBusKeepAwake(const DBusKeepAwake&) = delete;
  DBusKeepAwake& operator=(const DBusKeepAwake&) = delete;
  ~DBusKeepAwake() override;

  void Inhibit() override;
  void Release() override;
  // The service's cookie while the request holds (waits for its answer).
  std::optional<uint> Cookie();

private:
  void TakeAnswer();

  std::optional<QDBusPendingCall> m_pending;
  std::optional<uint> m_cookie;
};
