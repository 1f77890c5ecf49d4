// One rule for every file the program keeps, through each file's own loader and save: a damaged
// file is kept aside under a name of its own (a second damage never replaces the first kept
// copy) and the message names it; a file read from its copy under backup/ is written back at once
// and the message says so once; a file that cannot be read for its permissions, or that is far
// too big, is told of, never renamed and never written over, while the program runs on its copy;
// a save the disk refuses says the file and the reason and is not taken as saved.

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <vector>

#include "app/LifetimeMeters.h"
#include "app/ScreenFile.h"
#include "app/ShellGlobals.h"
#include "app/ShellSettings.h"
#include "app/VColorPalette.h"
#include "gauges/OdometerTrip.h"
#include "gauges/TripFile.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundSaver.h"
#include "platform/KeptFiles.h"
#include "platform/SaveError.h"
#include "platform/WholeFile.h"
#include "platform/XmlText.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MaintenanceFile.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "tools/TireLayoutFile.h"
#include "tools/VDataLog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

// A kept file: its name, whether it has a copy under backup/, its contents carrying a mark (1 or
// 2) that a load gives back, the load (the mark it read, 0 for none, and every message it gave,
// one after another) and the program's save of it (whether it says it saved, and what the user
// is told of it, as the load).
struct KeptFile {
  const char* name;
  bool bCopy;
  std::function<std::string(int mark)> good;
  std::function<int(std::string& told)> load;
  std::function<bool(std::string& told)> save;
};

std::string Told(const RecordingUserInterface& ui) {
  std::string all;
  for (const ShownMessage& m : ui.Messages()) all += m.text + "\n";
  return all;
}

std::string XmlFile(const char* section, const std::string& content) {
  return "<Root><Version>V4.0</Version><" + std::string(section) + ">" + content + "</" + section + "></Root>";
}

std::string Repeated(int n, const std::string& text) {
  std::string all;
  for (int i = 0; i < n; ++i) all += text;
  return all;
}

const std::vector<KeptFile>& TheKeptFiles() {
  static const std::vector<KeptFile> files = {
      {"Settings.xml", true,
       [](int mark) { return XmlFile("Settings", "<Port>/dev/ttyUSB" + std::to_string(mark) + "</Port>"); },
       [](std::string&) {
         ShellSettings settings;
         VDataLog log;
         settings.LoadSettings(log);
         return settings.m_strPort == "/dev/ttyUSB1" ? 1 : settings.m_strPort == "/dev/ttyUSB2" ? 2 : 0;
       },
       [](std::string& told) {
         VDataLog log;
         SaveError error;
         if (ShellSettings().SaveSettings(log, &error)) return true;
         told += error.Text();
         return false;
       }},
      {"Odometer.xml", true,
       [](int mark) {
         return XmlFile("Odometer-Data", "<Odometer>" + std::to_string(mark) +
                                             "</Odometer><Hourmeter>0</Hourmeter><Fuelmeter>0</Fuelmeter>");
       },
       [](std::string&) {
         LifetimeMeters::LoadOdometer();
         return static_cast<int>(g_dTotalMiles);
       },
       [](std::string& told) {
         // As the tick saves the meters: on the saver's thread, its failures taken by the view.
         BackgroundSaver saver;
         saver.Save(LifetimeMeters::kFileName, LifetimeMeters::OdometerFile());
         saver.Flush();
         const std::vector<SaveError> failures = saver.TakeFailures();
         for (const SaveError& error : failures) told += error.Text();
         return failures.empty();
       }},
      {"AlarmData.xml", true,
       [](int mark) { return XmlFile("Alarms", Repeated(mark, "<Alarm><Pid>84</Pid></Alarm>")); },
       [](std::string&) {
         AlarmFile::LoadAlarms();
         return static_cast<int>(g_alarmList.size());
       },
       [](std::string&) { return AlarmFile::SaveAlarms(); }},
      {"Messages.xml", true,
       [](int mark) { return XmlFile("Messages", Repeated(mark, "<Message><Pid>84</Pid></Message>")); },
       [](std::string&) {
         MessageFile::LoadMessages();
         return static_cast<int>(g_messageList.size());
       },
       [](std::string&) { return MessageFile::SaveMessages(); }},
      {"Tire-Data.xml", true,
       [](int mark) { return XmlFile("Tire-Data", "<Tire-Spot>" + std::to_string(mark) + "</Tire-Spot>"); },
       [](std::string&) {
         TireLayout layout;
         TireLayoutFile::Load(layout, true);
         return layout.m_bySlots[0] == TireLayout::kEmpty ? 0 : layout.m_bySlots[0];
       },
       [](std::string&) { return TireLayoutFile::Save({}); }},
      {"ParamData.xml", true,
       [](int mark) {
         return XmlFile("Parameters", Repeated(mark,
                                               "<Param><Abbreviation/><Unit/><Metric-Unit/><PID>84</PID><Gauge-Min/>"
                                               "<Gauge-Max/><Low-Yellow/><Low-Red/><High-Yellow/><High-Red/><Format/>"
                                               "<Offset/><Multiplier/></Param>"));
       },
       [](std::string&) {
         g_parameterList.RemoveAll();
         VParameter().LoadParameters();
         return static_cast<int>(g_parameterList.GetCount());
       },
       [](std::string& told) {
         if (g_parameterList.IsEmpty()) g_parameterList.AddTail(std::make_unique<VParameter>());
         SaveError error;
         const bool saved = VParameter().SaveParameters(&error, &told);
         if (!saved) told += error.Text();
         return saved;
       }},
      {"mine.scr.xml", true,
       [](int mark) {
         ScreenFile screen;
         screen.m_nDayPalette = mark;
         tinyxml2::XMLDocument doc;
         screen.BuildDocument(doc, "mine.scr.xml", 0, nullptr);
         return PrintXml(doc);
       },
       [](std::string&) {
         ScreenFile screen;
         return screen.Load("mine.scr.xml", nullptr) == ScreenFile::LoadResult::Loaded ? screen.m_nDayPalette : 0;
       },
       [](std::string& told) {
         std::vector<SaveError> errors;
         const bool saved = ScreenFile().Save("mine.scr.xml", 0, nullptr, &errors, &told);
         for (const SaveError& error : errors) told += error.Text();
         return saved;
       }},
      {"maintenance.tyr", false,
       [](int mark) {
         MaintenanceItemList items;
         for (int i = 0; i < mark; ++i) items.push_back(std::make_unique<VMaintenanceItem>());
         return MaintenanceFile::Format(items, {});
       },
       [](std::string&) {
         MaintenanceItemList items;
         MaintenanceHistory history;
         MaintenanceFile::Load(MaintenanceFile::kFileName, items, history);
         return static_cast<int>(items.size());
       },
       [](std::string&) { return MaintenanceFile::Save(MaintenanceFile::kFileName, {}, {}); }},
      {"Odo1.trp.xml", false,
       [](int mark) {
         return TripFile::Text(OdometerTrip::StartAt({0.0, 0.0, static_cast<double>(mark)}));
       },
       [](std::string& told) {
         OdometerStart start;
         if (TripFile::Load("Odo1.trp.xml", start, &told)) return static_cast<int>(start.dGallons);
         return 0;
       },
       [](std::string& told) {
         SaveError error;
         const TripFile::SaveResult result = TripFile::Save("Odo1.trp.xml", OdometerStart{}, &error, &told);
         told += TripFile::SaveFailureText("Odo1.trp.xml", result, error.reason);
         return result == TripFile::SaveResult::Saved;
       }},
  };
  return files;
}

class EveryKeptFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetShellGlobals();
    ClearAlarms();
    ClearMessages();
  }
  void TearDown() override { SetUp(); }

  // Loads f as the program does, with the messages it gave in told.
  int Load(const KeptFile& f, std::string& told) {
    m_ui.Clear();
    told.clear();
    const int mark = f.load(told);
    told += Told(m_ui);
    return mark;
  }
  // Saves f as the program does: whether it says it saved, with the messages it gave in told.
  bool Save(const KeptFile& f, std::string& told) {
    m_ui.Clear();
    told.clear();
    const bool saved = f.save(told);
    told += Told(m_ui);
    return saved;
  }

  RecordingUserInterface m_ui;
};

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Damaged twice: each damage is kept under a name of its own, named in the message, and the
// copy takes the file's place.
TEST_F(EveryKeptFileTest, ASecondDamageNeverReplacesTheFirstKeptFile) {
  for (const KeptFile& f : TheKeptFiles()) {
    SCOPED_TRACE(f.name);
    TempWorkDir dir;
    MakeFolder("backup");
    const std::string name = f.name;
    if (f.bCopy) WriteFileBytes(BackupPathFor(name), f.good(2));
    std::string told;
    for (const std::string damage : {"<Root><broken", "<Root><cut short"}) {
      SCOPED_TRACE(damage);
      WriteFileBytes(name, damage);
      EXPECT_EQ(Load(f, told), f.bCopy ? 2 : 0);
      const std::string kept = name + (damage == "<Root><broken" ? ".bad" : ".bad.1");
      EXPECT_EQ(ReadFileBytes(kept), damage);
      EXPECT_NE(told.find(kept + "."), std::string::npos) << told;
      EXPECT_EQ(Exists(name), f.bCopy) << "the copy is written back in the file's place";
      if (f.bCopy) {
        EXPECT_EQ(ReadFileBytes(name), f.good(2));
      }
    }
    EXPECT_EQ(ReadFileBytes(name + ".bad"), "<Root><broken");
  }
}

// The copy only: read, written back as the file at once, said once; the next load reads the
// file without a word.
TEST_F(EveryKeptFileTest, AFileReadFromItsCopyIsWrittenBackAndSaidOnce) {
  for (const KeptFile& f : TheKeptFiles()) {
    if (!f.bCopy) continue;
    SCOPED_TRACE(f.name);
    TempWorkDir dir;
    MakeFolder("backup");
    const std::string name = f.name;
    const std::string copy = f.good(2);
    WriteFileBytes(BackupPathFor(name), copy);
    std::string told;
    EXPECT_EQ(Load(f, told), 2);
    EXPECT_NE(told.find("written back as " + name + "."), std::string::npos) << told;
    EXPECT_EQ(ReadFileBytes(name), copy);
    EXPECT_EQ(Load(f, told), 2);
    EXPECT_EQ(told, "");
  }
}

// A file this user may not read, and one far too big: told, never renamed, never written over
// (the save leaves it as it is), while the program runs on the copy.
TEST_F(EveryKeptFileTest, AFileThatCannotBeReadIsToldAndLeftAsItIs) {
  enum class Problem { Unreadable, TooBig };
  for (const Problem problem : {Problem::Unreadable, Problem::TooBig})
    for (const KeptFile& f : TheKeptFiles()) {
      SCOPED_TRACE(f.name);
      SCOPED_TRACE(problem == Problem::Unreadable ? "unreadable" : "too big");
      TempWorkDir dir;
      MakeFolder("backup");
      const std::string name = f.name;
      if (f.bCopy) WriteFileBytes(BackupPathFor(name), f.good(2));
      std::string expectedTold;
      if (problem == Problem::Unreadable) {
        WriteFileBytes(name, f.good(1));
        ASSERT_EQ(::chmod(name.c_str(), 0), 0);
        expectedTold = name + " cannot be read: Permission denied.";
      } else {
        WriteFileBytes(name, "");
        ASSERT_EQ(::truncate(name.c_str(), static_cast<off_t>(WholeFile::kMaxBytes) * 2), 0);
        expectedTold = name + " is larger than 16 MB";
      }
      struct stat before {};
      ASSERT_EQ(::stat(name.c_str(), &before), 0);
      {
        const WithoutFileOverride asAUser;
        std::string told;
        EXPECT_EQ(Load(f, told), f.bCopy ? 2 : 0);
        EXPECT_NE(told.find(expectedTold), std::string::npos) << told;
        EXPECT_NE(told.find("It is left as it is, and the changes made now will not be saved."), std::string::npos)
            << told;
        EXPECT_FALSE(Save(f, told)) << "a save refused is not taken as saved";
        EXPECT_NE(told.find(name), std::string::npos) << "the save says which file it did not write: " << told;
      }
      struct stat after {};
      ASSERT_EQ(::stat(name.c_str(), &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
      EXPECT_EQ(after.st_size, before.st_size);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      EXPECT_FALSE(Exists(name + ".bad"));
      if (f.bCopy) {
        EXPECT_EQ(ReadFileBytes(BackupPathFor(name)), f.good(2)) << "nor is its copy written";
      }
      KeptFiles::Release(name);
    }
}

// A save the disk refuses (the working folder takes no new file): said, naming the file and the
// reason, not taken as saved, and the file holds what it held.
TEST_F(EveryKeptFileTest, ASaveRefusedIsSaidAndNotTakenAsSaved) {
  for (const KeptFile& f : TheKeptFiles()) {
    SCOPED_TRACE(f.name);
    TempWorkDir dir;
    MakeFolder("backup");
    const std::string name = f.name;
    WriteFileBytes(name, f.good(1));
    if (f.bCopy) WriteFileBytes(BackupPathFor(name), f.good(1));
    std::string told;
    ASSERT_EQ(Load(f, told), 1);
    ASSERT_EQ(told, "");
    {
      const WithoutFileOverride asAUser;
      ASSERT_EQ(::chmod(".", 0555), 0);
      EXPECT_FALSE(Save(f, told));
      ASSERT_EQ(::chmod(".", 0755), 0);
    }
    EXPECT_NE(told.find(name), std::string::npos) << told;
    EXPECT_NE(told.find("Permission denied"), std::string::npos) << told;
    EXPECT_EQ(ReadFileBytes(name), f.good(1));
  }
}

// A file damaged on the disk while the program runs, found by the save that would write over it
// (the screen, the tire layout, the catalogue, a trip file): kept aside, and the save's message
// names the kept file.
TEST_F(EveryKeptFileTest, AFileFoundDamagedAtTheSaveIsKeptAndNamed) {
  for (const KeptFile& f : TheKeptFiles()) {
    const std::string name = f.name;
    if (name != "mine.scr.xml" && name != "Tire-Data.xml" && name != "ParamData.xml" && name != "Odo1.trp.xml")
      continue;
    SCOPED_TRACE(name);
    TempWorkDir dir;
    MakeFolder("backup");
    WriteFileBytes(name, f.good(1));
    if (f.bCopy) WriteFileBytes(BackupPathFor(name), f.good(1));
    std::string told;
    ASSERT_EQ(Load(f, told), 1);
    WriteFileBytes(name, "<Root><broken");
    EXPECT_TRUE(Save(f, told));
    EXPECT_EQ(ReadFileBytes(name + ".bad"), "<Root><broken");
    EXPECT_NE(told.find(name + " was found damaged before it was saved over, and has been kept as " + name + ".bad."),
              std::string::npos)
        << told;
  }
}

}  // namespace
