#pragma once
// The screens a first start chooses from. The program ships one first-start screen per common cab
// screen (resources/data, seeded into the working folder with the other shipped files; the
// demonstration's folder gets its own, headed with its truck, from resources/demo/seed), each laid
// out for the view it fits: the window's client area under the menu bar, on that screen's usable
// area less a window manager's frame. A first start is a start in a folder where the screen file
// that the settings name is not there, nor its copy under backup/, while the first-start screens
// are: the program then writes the one that fits the view under that name (default.scr.xml as
// shipped) and loads it as it loads any screen. Nothing is ever written over a file that is there,
// so a user's own screen is never changed.

#include <array>
#include <string>

#include "platform/SaveError.h"

class FirstStartScreen {
public:
  struct Size {
    const char* fileName;
    // The view the screen's panels fit in: its panels reach to here, each wholly visible in a
    // view of this size (the margins at the right and the bottom are the view's to give).
    int nViewWidth;
    int nViewHeight;
  };

  // Largest first: the large screen (1280 x 800 without a window manager, 1280 x 1024,
  // 1440 x 900, 1920 x 1080 and up), then the one for 1280 x 800 under a window manager's title
  // bar and a desktop's panel (and for 1366 x 768 and 1280 x 720), then the one for 1024 x 600,
  // with a title bar or without.
  static constexpr std::array<Size, 3> kSizes{{{"first-start-large.scr.xml", 1272, 732},
                                               {"first-start-1280x800.scr.xml", 1256, 624},
                                               {"first-start-1024x600.scr.xml", 1008, 504}}};

  // A screen fits a view that has this much room below its panels besides: while the link
  // delivers nothing, the strip that says so takes a band of the window above the view (one line
  // of it, at the largest screen's captions), and no panel goes out of sight for it.
  static constexpr int kStripRoom = 34;

  // The largest of sizes whose view, with kStripRoom below it, fits in nWidth x nHeight; the
  // smallest when none fits.
  static const Size& For(int nWidth, int nHeight);

  // Whether a start for the screen file `name` is a first start: nothing of that name is there,
  // nor its copy (ScreenFile::CopyPathFor; not even a link, a folder or a file that cannot be
  // read), and at least one first-start screen is in the working folder.
  static bool IsFirstStart(const std::string& name);

  // Writes the first-start screen for a view of nWidth x nHeight as `name`, when nothing of that
  // name is there nor its copy (the name is taken exclusively, so nothing there is ever
  // replaced). The largest screen of the working folder that fits is taken, else the smallest
  // there; a file there that does not read as a screen is passed over. Returns the file it copied; empty when nothing
  // was written. When a first-start screen was there to copy but name could not be written (its folder cannot be
  // written, say), *pError (when given) says why.
  static std::string Seed(const std::string& name, int nWidth, int nHeight, SaveError* pError = nullptr);
};
