// Saves that cannot reach the disk: in a working folder the program may not write, every file it
// keeps is not saved and the user is told so, naming the file and the reason; nothing is taken as
// saved. The meters, which the tick saves over and over, say it once.

#include <cerrno>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "app/ChildViewCore.h"
#include "app/CommandLine.h"
#include "app/LifetimeMeters.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "platform/AtomicFile.h"
#include "platform/KeptFiles.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowlessView.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MaintenanceFile.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "tools/TireLayoutFile.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/faults/DiagnosticsFile.h"
#include "vehicle/faults/FaultLine.h"
#include "vehicle/faults/FaultStore.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

class SavingView : public WindowlessView {
public:
  ~SavingView() override { OnDestroy(); }
};

// How many messages say that file could not be saved for the reason.
size_t Said(const RecordingUserInterface& ui, const std::string& file, const std::string& reason) {
  size_t count = 0;
  for (const ShownMessage& m : ui.Messages())
    if (m.text.find(file + " could not be saved: " + reason + ".") != std::string::npos) ++count;
  return count;
}

class FailedSavesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetShellGlobals();
    CopyShippedData({"ParamData.xml"});
    // A folder that has been in use: the copies' folder is there (and may be written).
    MakeFolder("backup");
  }
  void TearDown() override {
    ::chmod(".", 0755);
    ClearAlarms();
    ClearMessages();
    DeleteVehicleObjects();
    ResetShellGlobals();
  }
  // From now on the working folder takes no new files and no renames.
  static void MakeFolderReadOnly() { ASSERT_EQ(::chmod(".", 0555), 0); }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
};

// Each file the user's work goes into, saved into the read-only folder: not saved, and said.
TEST_F(FailedSavesTest, EveryFileThatCannotBeSavedIsSaid) {
  struct Case {
    const char* file;
    std::function<bool(SavingView&)> save;
  };
  const Case cases[] = {
      {"AlarmData.xml",
       [](SavingView&) {
         g_alarmList.push_back(std::make_unique<VAlarm>());
         return AlarmFile::SaveAlarms();
       }},
      {"Messages.xml",
       [](SavingView&) {
         g_messageList.push_back(std::make_unique<VMessage>());
         return MessageFile::SaveMessages();
       }},
      {"Tire-Data.xml", [](SavingView&) { return TireLayoutFile::Save({}); }},
      {"maintenance.tyr", [](SavingView&) { return MaintenanceFile::Save("maintenance.tyr", {}, {}); }},
      {"ParamData.xml",
       [](SavingView& view) {
         FindParameter(190)->m_fHighRed = 1234.0f;
         return view.SaveParameterFile();
       }},
      {"Settings.xml",
       [](SavingView& view) {
         view.SaveSettings();
         return FileExists(ShellSettings::kFileName);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    m_ui.Clear();
    const WithoutFileOverride asAUser;
    SavingView view;
    ASSERT_TRUE(view.LoadParameterFile());
    const auto contents = [&c] { return FileExists(c.file) ? ReadFileBytes(c.file) : std::string("(none)"); };
    const std::string before = contents();
    MakeFolderReadOnly();
    EXPECT_FALSE(c.save(view));
    EXPECT_EQ(Said(m_ui, c.file, "Permission denied"), 1u);
    EXPECT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(contents(), before);
    ::chmod(".", 0755);
    g_parameterList.RemoveAll();
  }
}

// The tick hands the meters to the saver thread at every turn: a folder that takes nothing is
// said once, not at every tick; once the meters are saved again, a new failure is said again.
TEST_F(FailedSavesTest, TheMetersSayAFailedSaveOnce) {
  const WithoutFileOverride asAUser;
  SavingView view;
  CreateVehicleObjects();
  const auto tick = [&view](double hours) {
    g_pJ1939Parser->SetValue(247, 0, static_cast<float>(hours), static_cast<float>(hours));
    view.OnTimer(ChildViewCore::kTickTimerId);
  };
  MakeFolderReadOnly();
  double hours = 100.0;
  EXPECT_TRUE(Eventually([&] {
    tick(hours += 0.1);
    return Said(m_ui, LifetimeMeters::kFileName, "Permission denied") > 0;
  }));
  for (int i = 0; i < 30; ++i) tick(hours += 0.1);
  EXPECT_EQ(Said(m_ui, LifetimeMeters::kFileName, "Permission denied"), 1u);
  EXPECT_EQ(m_ui.Messages().size(), 1u);

  ::chmod(".", 0755);
  EXPECT_TRUE(Eventually([&] {
    tick(hours += 0.1);
    return FileExists(LifetimeMeters::kFileName);
  }));
  MakeFolderReadOnly();
  EXPECT_TRUE(Eventually([&] {
    tick(hours += 0.1);
    return m_ui.Messages().size() > 1;
  }));
  EXPECT_EQ(Said(m_ui, LifetimeMeters::kFileName, "Permission denied"), 2u) << "said again after a save";
}

// A meters file that could not be read at the start is kept from saves while the program runs
// (the meters came from its copy): the message says so, and promises no save it will not make.
TEST_F(FailedSavesTest, AMetersFileKeptFromSavesIsSaidSo) {
  const WithoutFileOverride asAUser;
  ASSERT_TRUE(LifetimeMeters::SaveOdometer());
  ASSERT_EQ(::chmod(LifetimeMeters::kFileName, 0), 0);
  SavingView view;
  CreateVehicleObjects();
  view.LoadOdometer();
  m_ui.Clear();
  double hours = 100.0;
  EXPECT_TRUE(Eventually([&] {
    g_pJ1939Parser->SetValue(247, 0, static_cast<float>(hours), static_cast<float>(hours));
    hours += 0.1;
    view.OnTimer(ChildViewCore::kTickTimerId);
    return !m_ui.Messages().empty();
  }));
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_EQ(m_ui.Messages()[0].text,
            "Odometer.xml could not be saved: Permission denied.\nThe lifetime meters go on counting, but they are not "
            "saved while Tyrna runs: Odometer.xml stays as it was found.");
  ::chmod(LifetimeMeters::kFileName, 0644);
  KeptFiles::Release(LifetimeMeters::kFileName);
}

// A start on a full disk, or in a folder that takes no new file, cannot make the fault history:
// that is said once, naming the file and why. The faults the vehicle reports meanwhile come over
// the link and are captured on the reader thread, and their lines wait; once there is room the
// history is made with its header, every fault's line follows it in the order of capture, and
// nothing more is said.
TEST_F(FailedSavesTest, AStartThatCannotMakeTheFaultHistoryWritesEveryFaultOnceThereIsRoom) {
  const std::string kFile = DiagnosticsFile::kFileName;
  const std::string kDrive = "faults.txt";
  const std::vector<std::pair<uint8_t, uint8_t>> kFaults = {{110, 16}, {100, 1}, {190, 0}, {84, 2},
                                                            {91, 3},   {175, 0}, {94, 1}};
  // The shipped settings' engine from the shipped engines, and the replay's command line, for
  // this test only.
  struct Restore {
    std::string engines = g_strAdditionalEnginesDir;
    ~Restore() {
      g_strAdditionalEnginesDir = engines;
      CommandLine::Install("");
    }
  } restore;
  g_strAdditionalEnginesDir = std::string(TYRNA_SOURCE_DIR) + "/resources/engines/";
  CommandLine::Install("demo=" + kDrive);
  for (const bool fullDisk : {true, false}) {
    SCOPED_TRACE(fullDisk ? "a full disk" : "a folder that takes no new file");
    TempWorkDir dir;
    RecordingUserInterface ui;
    ResetShellGlobals();
    ClearAlarms();
    ClearMessages();
    // A folder freshly seeded for a box, and a drive that reports seven faults, one DM1 each.
    CopyAllShippedData();
    std::string drive;
    for (const auto& [spn, fmi] : kFaults) {
      char line[32];
      std::snprintf(line, sizeof line, "R0000FECA04FF%02X00%02X01FFFF\r\n", spn, fmi);
      drive += line;
    }
    WriteFileBytes(kDrive, drive);
    std::string expected = DiagnosticsFile::Header();
    {
      const WithoutFileOverride asAUser;  // for the link's threads too, which the start makes
      SavingView view;
      int started = -1;
      bool captured = false;
      {
        std::optional<FileSizeLimit> full;
        if (fullDisk)
          full.emplace(0);
        else
          MakeFolderReadOnly();
        // Nothing is checked while the disk is full: a report could not be written either.
        started = view.OnCreate();
        captured = started == 0 && Eventually([&view, n = static_cast<int>(kFaults.size())] {
                     view.OnTimer(ChildViewCore::kTickTimerId);
                     return GetFaultStore()->Count() == n;
                   });
      }
      ::chmod(".", 0755);
      ASSERT_EQ(started, 0);
      ASSERT_TRUE(captured);
      EXPECT_FALSE(FileExists(kFile));
      EXPECT_EQ(GetFaultStore()->History().KeptLines().size(), kFaults.size());

      for (int i = 0; i < static_cast<int>(kFaults.size()); ++i) {
        const J1939FaultRecord record = GetFaultStore()->J1939At(i);
        EXPECT_EQ(record.spn, kFaults[static_cast<size_t>(i)].first);
        expected += FaultLine::Of(record, true) + "\r\n";
      }
      // The reader thread's next try makes it, with no new fault to carry the lines.
      EXPECT_TRUE(Eventually([&] {
        view.OnTimer(ChildViewCore::kTickTimerId);
        return FileExists(kFile) && ReadFileBytes(kFile) == expected;
      }));
      view.OnDestroy();
    }
    EXPECT_EQ(ReadFileBytes(kFile), expected);
    const std::vector<ShownMessage> shown = ui.Messages();
    std::string texts;
    for (const ShownMessage& m : shown) texts += m.text + "\n--\n";
    ASSERT_EQ(shown.size(), 1u) << texts;
    EXPECT_EQ(shown[0].text.rfind(SaveError::FromErrno(kFile, fullDisk ? EFBIG : EACCES).Text() + "\n", 0), 0u)
        << shown[0].text;
  }
}

}  // namespace
