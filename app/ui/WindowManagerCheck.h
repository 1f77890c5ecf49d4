#pragma once
// Whether anything on the display carries out the states a window asks for (maximised, full
// screen). On X11 that is a window manager, and a window manager is the one client that selects
// the substructure redirect on the screen's root window; a kiosk session on an in-cab PC often
// runs none. Qt's minimal platform carries out nothing either. Elsewhere (Wayland, the offscreen
// platform, a framebuffer) it cannot be told from here, and the frame waits to see.

class WindowManagerCheck {
public:
  // True only when it is known that nothing carries out window states on the display the
  // application shows on. One short round trip to the X server.
  static bool NoneRuns();
};
