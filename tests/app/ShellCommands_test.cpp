// The commands the run time handles without a window of its own: Engine Type (the chooser, the
// engine file looked up in the engines folder, its message, the settings saved whatever the
// answer), the engine file named by the settings at start-up (its own message; Engine Type comes
// once start-up has run, see ChildViewCore_test), and Lock Gauges.

#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "app/ChildViewCore.h"
#include "app/ShellGlobals.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SavedXml.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowlessView.h"
#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"

namespace {

// The run time without a window or a start-up: only the commands and the settings file.
class CommandView : public WindowlessView {
public:
  using ChildViewCore::LoadStartupEngine;
};

// An engine file whose first speed is the given one, the rest 0.
std::string EngineWithFirstSpeed(uint16_t speed) {
  std::string bytes(72, '\0');
  bytes[0] = static_cast<char>(speed & 0xFF);
  bytes[1] = static_cast<char>(speed >> 8);
  return bytes;
}

class ShellCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_previousEnginesDir = g_strAdditionalEnginesDir;
    g_strAdditionalEnginesDir = m_dir.Path() + "/Additional Engines/";
    MakeFolder(g_strAdditionalEnginesDir);
    MakeFolder("elsewhere");
    WriteFileBytes(g_strAdditionalEnginesDir + "Big Bore 600.eng", EngineWithFirstSpeed(600));
    WriteFileBytes("elsewhere/Big Bore 600.eng", EngineWithFirstSpeed(9999));
    g_engineCurve.Set(EngineCurve{});
    g_bGaugeLock = false;
  }
  void TearDown() override {
    g_strAdditionalEnginesDir = m_previousEnginesDir;
    g_engineCurve.Set(EngineCurve{});
    g_bGaugeLock = false;
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
  std::string m_previousEnginesDir;
};

// A file chosen anywhere is taken by its name from the engines folder, and its name is saved.
TEST_F(ShellCommandsTest, EngineTypeLoadsTheChosenNameFromTheEnginesFolder) {
  CommandView view;
  view.m_settings.m_strEngineName = "Old One.eng";
  m_ui.QueueFileAnswer(m_dir.Path() + "/elsewhere/Big Bore 600.eng");
  view.OnEngineType();

  ASSERT_EQ(m_ui.FileChoices().size(), 1u);
  const FileChoice choice = m_ui.FileChoices().front();
  EXPECT_EQ(choice.initialPath, g_strAdditionalEnginesDir + "Old One.eng");
  EXPECT_EQ(choice.filter, "ENG Files (*.eng)");
  EXPECT_EQ(choice.defaultExtension, "eng");
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_EQ(view.m_settings.m_strEngineName, "Big Bore 600.eng");
  EXPECT_EQ(g_engineCurve.Get().speed[0], 600);
  EXPECT_EQ(SavedSetting("Engine-Name"), "Big Bore 600.eng");
}

// A chosen file that the engines folder does not hold: the message, the name emptied and saved,
// the curve as it was.
TEST_F(ShellCommandsTest, EngineTypeWithAFileNotInTheEnginesFolderSaysSoAndForgetsTheName) {
  CommandView view;
  EngineCurve before;
  before.speed[0] = 1234;
  g_engineCurve.Set(before);
  WriteFileBytes("elsewhere/Only Here.eng", EngineWithFirstSpeed(800));
  m_ui.QueueFileAnswer(m_dir.Path() + "/elsewhere/Only Here.eng");
  view.OnEngineType();

  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(
      m_ui.Messages().front(),
      (ShownMessage{"Only Here.eng\n has failed to load properly.\nTorque and Horsepower readings may be inaccurate.",
                    "Error Reading File"}));
  EXPECT_EQ(view.m_settings.m_strEngineName, "");
  EXPECT_EQ(SavedSetting("Engine-Name"), "");
  EXPECT_EQ(g_engineCurve.Get(), before);
}

// Cancel keeps the name and still saves the settings.
TEST_F(ShellCommandsTest, EngineTypeCancelledStillSavesTheSettings) {
  CommandView view;
  view.m_settings.m_strEngineName = "Kept.eng";
  view.OnEngineType();
  EXPECT_EQ(m_ui.FileChoices().size(), 1u);
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_EQ(view.m_settings.m_strEngineName, "Kept.eng");
  EXPECT_EQ(SavedSetting("Engine-Name"), "Kept.eng");
}

// The settings' engine name is reduced to its file name in the engines folder.
TEST_F(ShellCommandsTest, StartUpLoadsTheNamedEngineFromTheEnginesFolder) {
  CommandView view;
  view.m_settings.m_strEngineName = "../elsewhere/Big Bore 600.eng";
  view.LoadStartupEngine();
  EXPECT_TRUE(m_ui.Messages().empty());
  EXPECT_TRUE(m_ui.FileChoices().empty());
  EXPECT_EQ(g_engineCurve.Get().speed[0], 600);
  EXPECT_EQ(view.m_settings.m_strEngineName, "Big Bore 600.eng");
}

// A named engine that does not load: start-up's own message, then the user chooses one.
// The step of the start-up says so; the chooser waits until start-up has run.
TEST_F(ShellCommandsTest, StartUpWithAMissingEngineSaysSo) {
  CommandView view;
  view.m_settings.m_strEngineName = "Gone.eng";
  m_ui.QueueFileAnswer(g_strAdditionalEnginesDir + "Big Bore 600.eng");
  view.LoadStartupEngine();

  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages().front(),
            (ShownMessage{"Gone.eng\n has failed to load properly.\nTorque and Horsepower readings may be inaccurate "
                          "until you select an engine file.",
                          "Error Reading File"}));
  EXPECT_TRUE(m_ui.FileChoices().empty());
  EXPECT_EQ(SavedSetting("Engine-Name"), "(none)");
}

TEST_F(ShellCommandsTest, LockGaugesTogglesTheLockAndSavesIt) {
  CommandView view;
  view.OnLockGauges();
  EXPECT_TRUE(g_bGaugeLock);
  EXPECT_EQ(SavedSetting("Gauge-Lock"), "1");
  view.OnLockGauges();
  EXPECT_FALSE(g_bGaugeLock);
  EXPECT_EQ(SavedSetting("Gauge-Lock"), "0");
}

}  // namespace
