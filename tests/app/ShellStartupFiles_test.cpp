// What start-up reads from its command line: the demonstration file named on it; and where a
// saved window rectangle lands on the screens there are now.

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlacementOnScreens.h"
#include "app/ShellGlobals.h"

namespace {

// Each case pairs a command line with what DemoFileName returns: the text after the first "demo="
// in any letter case, kept as typed and cut at the first blank or tab, or nullopt when there is no
// such marker or a blank stands before "=".
TEST(CommandLine, TheDemonstrationMarkerIsFoundInAnyCaseAndTheNameKeptAsTyped) {
  struct Case {
    std::string line;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"demo=drive.txt", "drive.txt"},
      {"DEMO=Drives/Night Run.txt", "Drives/Night"},  // the name ends at the first blank
      {"-v Demo=/home/Driver/A.TXT\tmore", "/home/Driver/A.TXT"},
      {"xdemo=a", "a"},  // found anywhere, as the lower-cased line is searched
      {"demo=", ""},
      {"demo = a", std::nullopt},
      {"", std::nullopt},
      {"demo=first demo=second", "first"},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::DemoFileName(c.line), c.file) << c.line;

  // Install keeps two copies of the line: a lower-cased one in g_strCommandLine and the unchanged
  // one in g_strCommandLineAsTyped.
  CommandLine::Install("DEMO=Drive.TXT");
  EXPECT_EQ(g_strCommandLine, "demo=drive.txt");
  EXPECT_EQ(g_strCommandLineAsTyped, "DEMO=Drive.TXT");
  // Installing an empty line clears both globals, so later tests do not see this marker.
  CommandLine::Install("");
  EXPECT_EQ(CommandLine::Join({"demo=a.txt", "-x"}), "demo=a.txt -x");
  EXPECT_EQ(CommandLine::Join({}), "");
}

TEST(PlacementOnScreens, TheWindowLandsWhollyOnAScreen) {
  // Rectangles are left, top, right, bottom; the right screen starts where the primary ends, at x
  // 1920.
  const PlacementRect primary{0, 0, 1920, 1040};
  const PlacementRect right{1920, 0, 3200, 1024};
  const std::vector<PlacementRect> two = {primary, right};
  struct Case {
    const char* what;
    PlacementRect saved;
    std::vector<PlacementRect> screens;
    std::optional<PlacementRect> placed;
  };
  // Traced for "mostly on the second": 680 of the 800 pixels lie on the right screen, so the
  // window moves 120 right to x 1920 and keeps its size. With no screen, an empty rectangle or an
  // inverted one, the result is nullopt.
  const Case cases[] = {
      {"inside stays", {100, 50, 900, 650}, two, PlacementRect{100, 50, 900, 650}},
      {"on the second screen stays there", {2000, 100, 2800, 700}, two, PlacementRect{2000, 100, 2800, 700}},
      {"mostly on the second is pulled into it", {1800, 100, 2600, 700}, two, PlacementRect{1920, 100, 2720, 700}},
      {"off every screen goes to the primary", {5000, 3000, 5800, 3600}, two, PlacementRect{1120, 440, 1920, 1040}},
      {"above and left of everything", {-900, -700, -100, -100}, two, PlacementRect{0, 0, 800, 600}},
      {"larger than its screen is cut to it", {-10, -10, 3000, 2000}, {primary}, primary},
      {"second screen gone", {2000, 100, 2800, 700}, {primary}, PlacementRect{1120, 100, 1920, 700}},
      {"empty", {100, 100, 100, 400}, two, std::nullopt},
      {"inverted", {500, 500, 100, 100}, two, std::nullopt},
      {"no screen", {0, 0, 800, 600}, {}, std::nullopt},
      {"extreme numbers", {-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647}, {primary}, primary},
  };
  for (const Case& c : cases) EXPECT_EQ(PlacementOnScreens::Clamp(c.saved, c.screens), c.placed) << c.what;
}

}  // namespace
