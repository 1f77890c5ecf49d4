/*
 * Decides whether no window manager is running. The minimal platform counts as none and any
 * platform other than xcb as one running. On X11, none runs when no client selects substructure
 * redirect on any screen's root window.
 */
#include "app/ui/WindowManagerCheck.h"

#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <xcb/xcb.h>

namespace {

// Whether a client selects the substructure redirect on any screen's root window.
bool RootIsRedirected(xcb_connection_t* connection) {
  // A screen whose attributes cannot be read is skipped and counts as not redirected. Each reply
  // is freed with free, as xcb replies require.
  for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection)); it.rem; xcb_screen_next(&it)) {
    xcb_get_window_attributes_reply_t* reply =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, it.data->root), nullptr);
    if (!reply) continue;
    const bool redirected = (reply->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::free(reply);
    if (redirected) return true;
  }
  return false;
}

}  // namespace

bool WindowManagerCheck::NoneRuns() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("minimal")) return true;
  if (platform != QLatin1String("xcb")) return false;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  // Without a usable connection, the answer is false: a window manager is taken to be running.
  if (!connection || xcb_connection_has_error(connection)) return false;
  return !RootIsRedirected(connection);
}
