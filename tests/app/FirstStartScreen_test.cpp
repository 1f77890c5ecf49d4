// The first start's choice of screen: which first-start screen fits the views that cab screens
// give with and without a window manager, and when and how the chosen one is written as the
// screen file, never over anything that is there.

#include "app/FirstStartScreen.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/TempWorkDir.h"

namespace {

const std::string kLarge = FirstStartScreen::kSizes[0].fileName;
const std::string kMedium = FirstStartScreen::kSizes[1].fileName;
const std::string kSmall = FirstStartScreen::kSizes[2].fileName;

// A screen file that says which one it is.
std::string ScreenText(const std::string& name) {
  return "<Root><Screen-Elements><File-Name>" + name + "</File-Name></Screen-Elements></Root>\n";
}

void ShipAll() {
  for (const auto& size : FirstStartScreen::kSizes) WriteFileBytes(size.fileName, ScreenText(size.fileName));
}

}  // namespace

// The view is the screen's usable area less a window manager's frame and the menu bar (about 25
// pixels on a desktop).
TEST(FirstStartScreen, TheLargestThatFitsTheView) {
  const struct {
    const char* name;
    int nWidth, nHeight;
    const std::string& file;
  } cases[] = {
      {"1280 x 800 without a window manager", 1280, 775, kLarge},
      {"1280 x 800 under a title bar", 1280, 745, kMedium},
      {"1280 x 800 under a title bar, with a desktop's panel", 1276, 705, kMedium},
      {"1366 x 768 under a desktop's top bar and a title bar", 1366, 676, kMedium},
      {"1280 x 720 under a title bar", 1280, 665, kMedium},
      {"1920 x 1080 on a desktop", 1916, 990, kLarge},
      {"1024 x 600 without a window manager", 1024, 575, kSmall},
      {"1024 x 600 under a title bar", 1020, 545, kSmall},
      {"1024 x 768 under a title bar", 1020, 713, kSmall},
      {"800 x 480: nothing fits, the smallest", 800, 455, kSmall},
      {"no room at all", 0, 0, kSmall},
      {"the large one's panels and the strip's room exactly", 1272, 732 + FirstStartScreen::kStripRoom, kLarge},
      {"a pixel short of it", 1272, 731 + FirstStartScreen::kStripRoom, kMedium},
      {"the smallest exactly", 1008, 504 + FirstStartScreen::kStripRoom, kSmall},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstStartScreen::For(c.nWidth, c.nHeight).fileName, c.file) << c.name;
}

// A first start writes the screen that fits under the name the settings give, and nothing else
// is one: a screen file of the user's, its copy under backup/, or anything at all of that name
// stays as it is.
TEST(FirstStartScreen, WrittenOnlyWhereNothingIs) {
  const struct Case {
    const char* name;
    std::function<void()> before;  // the folder besides the shipped screens
    std::string screenName;
    bool bFirstStart;
  } cases[] = {
      {"nothing there", [] {}, "default.scr.xml", true},
      {"a screen named in the settings", [] {}, "cab.scr.xml", true},
      {"the user's own screen", [] { WriteFileBytes("default.scr.xml", "mine"); }, "default.scr.xml", false},
      {"its copy under backup/",
       [] {
         MakeFolder("backup");
         WriteFileBytes("backup/default.scr.xml", "mine");
       },
       "default.scr.xml", false},
      {"a link to nowhere", [] { std::filesystem::create_symlink("elsewhere.scr.xml", "default.scr.xml"); },
       "default.scr.xml", false},
      {"a folder", [] { MakeFolder("default.scr.xml"); }, "default.scr.xml", false},
      {"no name", [] {}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    ShipAll();
    c.before();
    std::error_code error;
    const auto statusBefore = std::filesystem::symlink_status(c.screenName, error).type();
    const std::string bytesBefore =
        std::filesystem::is_regular_file(c.screenName, error) ? ReadFileBytes(c.screenName) : "";
    EXPECT_EQ(FirstStartScreen::IsFirstStart(c.screenName), c.bFirstStart);
    const std::string taken = FirstStartScreen::Seed(c.screenName, 1020, 545);
    if (c.bFirstStart) {
      EXPECT_EQ(taken, kSmall);
      EXPECT_EQ(ReadFileBytes(c.screenName), ScreenText(kSmall));
      EXPECT_FALSE(FirstStartScreen::IsFirstStart(c.screenName));
    } else {
      EXPECT_EQ(taken, "");
      EXPECT_EQ(std::filesystem::symlink_status(c.screenName, error).type(), statusBefore);
      if (!bytesBefore.empty()) {
        EXPECT_EQ(ReadFileBytes(c.screenName), bytesBefore);
      }
    }
  }
}

// The screens the folder holds: one missing, or not a screen, is passed over for the next
// smaller one; without any that fits, the smallest there; without any, nothing is written and no
// start is a first start.
TEST(FirstStartScreen, TakesWhatTheFolderHolds) {
  const struct Case {
    const char* name;
    std::vector<std::string> shipped;
    std::string broken;  // shipped, but not a screen
    int nWidth, nHeight;
    std::string taken;
  } cases[] = {
      {"all there", {kLarge, kMedium, kSmall}, "", 1280, 775, kLarge},
      {"the large one missing", {kMedium, kSmall}, "", 1280, 775, kMedium},
      {"the large one not a screen", {kMedium, kSmall}, kLarge, 1280, 775, kMedium},
      {"none that fits there", {kLarge}, "", 1020, 545, kLarge},
      {"only one that is no screen", {}, kSmall, 1020, 545, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    for (const std::string& name : c.shipped) WriteFileBytes(name, ScreenText(name));
    if (!c.broken.empty()) WriteFileBytes(c.broken, "<Root><Screen-Elem");
    EXPECT_TRUE(FirstStartScreen::IsFirstStart("default.scr.xml"));
    EXPECT_EQ(FirstStartScreen::Seed("default.scr.xml", c.nWidth, c.nHeight), c.taken);
    if (c.taken.empty()) {
      EXPECT_FALSE(std::filesystem::exists("default.scr.xml"));
    } else {
      EXPECT_EQ(ReadFileBytes("default.scr.xml"), ScreenText(c.taken));
    }
  }

  TempWorkDir dir;
  EXPECT_FALSE(FirstStartScreen::IsFirstStart("default.scr.xml"));
  EXPECT_EQ(FirstStartScreen::Seed("default.scr.xml", 1280, 775), "");
  // A name the program would not save a screen under is not written either.
  ShipAll();
  EXPECT_EQ(FirstStartScreen::Seed("cab.xml", 1280, 775), "");
  EXPECT_FALSE(std::filesystem::exists("cab.xml"));
}
