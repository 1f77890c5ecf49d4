// The catalogue's commands without their windows, through the real run time: the ends of the
// Parameter Editor and the PID Sniffer (Cancel puts the catalogue back from its snapshot, OK saves
// both copies, a save that fails is told and changes neither), and what Engine Corrections does
// after OK: what it saves, in which order, and a rolling window handed on only when its length
// changed.

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/ChildViewCore.h"
#include "platform/UserInterface.h"
#include "tests/support/CatalogueFields.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/ShellGlobalsReset.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WindowlessView.h"
#include "tools/VDataLog.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"
#include "vehicle/link/J1708DataSource.h"

namespace {

// A data source that opens nothing and decodes nothing; the test runs its derived values.
class QuietSource : public J1708DataSource {
public:
  ~QuietSource() override { StopThreads(); }
  void SetMode(uint8_t mode) override { m_byMode.store(mode); }
  void OpenLocked(std::unique_lock<std::mutex>&) override {}
  void CloseLocked() override {}
  void PollLocked() override {}
};

// The run time, with the files it saves written into a list.
class View : public WindowlessView {
public:
  ~View() override { OnDestroy(); }

  void SaveSettings() override {
    m_saves.push_back("Settings.xml");
    ChildViewCore::SaveSettings();
  }
  bool SaveParameterFile() override {
    m_saves.push_back("ParamData.xml");
    return ChildViewCore::SaveParameterFile();
  }
  J1708DataSource& Source() const { return *m_pSource; }

  std::vector<std::string> m_saves;

protected:
  std::unique_ptr<J1708DataSource> MakeDataSource(const std::optional<std::string>&, const std::string&) override {
    auto source = std::make_unique<QuietSource>();
    m_pSource = source.get();
    return source;
  }

private:
  J1708DataSource* m_pSource = nullptr;
};

class CatalogueCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetShellGlobals();
    CopyShippedData({"ParamData.xml"});
    ShellSettings settings;
    VDataLog log;
    settings.m_strEngineName.clear();
    ASSERT_TRUE(settings.SaveSettings(log));
    m_view = std::make_unique<View>();
    ASSERT_EQ(m_view->OnCreate(), 0);
    m_ui.Clear();
    m_shipped = ReadFileBytes("ParamData.xml");
  }
  void TearDown() override {
    m_view.reset();
    ResetShellGlobals();
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
  std::unique_ptr<View> m_view;
  std::string m_shipped;
};

// Whatever the dialog did, Cancel gives back the catalogue it opened on, without reading the
// file (gone here) and without writing anything; OK writes what the dialog left into both
// copies; any other end leaves the catalogue as the dialog left it and writes nothing.
TEST_F(CatalogueCommandsTest, CancelPutsTheCatalogueBackAndOkSavesBothCopies) {
  const std::vector<std::string> opened = CatalogueFields();
  std::filesystem::remove("ParamData.xml");
  std::filesystem::remove_all("backup");
  m_view->EditCatalogue([] {
    g_parameterList.GetHead()->m_strName = "Renamed";
    g_parameterList.Remove(g_parameterList.GetAt(1));
    g_parameterList.AddTail(std::make_unique<VParameter>());
    return int(IDCANCEL);
  });
  EXPECT_EQ(CatalogueFields(), opened);
  EXPECT_FALSE(std::filesystem::exists("ParamData.xml"));
  EXPECT_TRUE(m_view->m_saves.empty());
  EXPECT_TRUE(m_ui.Messages().empty());

  m_view->EditCatalogue([] {
    g_parameterList.Remove(g_parameterList.GetHead());
    FindParameter(190)->m_fHighRed = 2700.0f;
    return int(IDOK);
  });
  EXPECT_EQ(m_view->m_saves, (std::vector<std::string>{"ParamData.xml"}));
  const std::vector<std::string> saved = CatalogueFields();
  ASSERT_EQ(saved.size(), opened.size() - 1);
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml"), ReadFileBytes("ParamData.xml"));
  g_parameterList.RemoveAll();
  ASSERT_TRUE(m_view->LoadParameterFile());
  EXPECT_EQ(CatalogueFields(), saved);

  m_view->m_saves.clear();
  const std::string file = ReadFileBytes("ParamData.xml");
  m_view->EditCatalogue([] {
    FindParameter(190)->m_fHighRed = 2800.0f;
    return -1;
  });
  EXPECT_EQ(FindParameter(190)->m_fHighRed, 2800.0f);
  EXPECT_TRUE(m_view->m_saves.empty());
  EXPECT_EQ(ReadFileBytes("ParamData.xml"), file);
}

// A save of the catalogue that fails is told, with the file and the reason, changes neither
// ParamData.xml nor its copy, and leaves the dialog's changes in use.
TEST_F(CatalogueCommandsTest, AFailedSaveIsToldAndChangesNeitherCopy) {
  const struct {
    const char* what;
    void (*breakIt)();
    const char* said;
  } cases[] = {
      {"the backup folder is a file",
       [] {
         std::filesystem::remove_all("backup");
         WriteFileBytes("backup", "not a folder");
       },
       "backup/ParamData.xml could not be saved: Not a directory.\n"},
      {"the copy's name is a folder",
       [] {
         std::filesystem::remove_all("backup");
         MakeFolder("backup/ParamData.xml/in the way");
       },
       "backup/ParamData.xml could not be saved: Is a directory.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    m_ui.Clear();
    m_view->EditCatalogue([] {
      FindParameter(110)->m_fHighRed = 230.0f;
      return int(IDOK);
    });
    EXPECT_EQ(ReadFileBytes("ParamData.xml"), m_shipped);
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(m_ui.Messages()[0].caption, "Tyrna Save Error");
    EXPECT_EQ(m_ui.Messages()[0].text.rfind(c.said, 0), 0u) << m_ui.Messages()[0].text;
    EXPECT_NE(m_ui.Messages()[0].text.find("ParamData.xml and its copy in the backup folder are as they were"),
              std::string::npos);
    EXPECT_EQ(FindParameter(110)->m_fHighRed, 230.0f);
  }
}

// OK in Engine Corrections takes the odometer parameter and the requests into the settings,
// writes the corrections into the catalogue, and saves the settings first, then the catalogue.
TEST_F(CatalogueCommandsTest, EngineCorrectionsSaveTheSettingsAndThenTheCatalogue) {
  ChildViewCore::EngineCorrectionChoice choice = m_view->CurrentEngineCorrections();
  EXPECT_EQ(choice.corrections.m_odometer.fMultiplier, 1.0f);
  EXPECT_EQ(choice.byOdometerPid, 245);
  choice.corrections.m_odometer = {250.0f, 1.05f};
  choice.corrections.m_fuelmeter = {0.0f, 1.1f};
  choice.byOdometerPid = 244;
  choice.bRqstFuelmeter = true;
  choice.bRqstOdometer = true;
  m_view->ApplyEngineCorrections(choice);
  EXPECT_EQ(m_view->m_saves, (std::vector<std::string>{"Settings.xml", "ParamData.xml"}));
  EXPECT_TRUE(m_ui.Messages().empty());

  const std::vector<std::string> inUse = CatalogueFields();
  g_parameterList.RemoveAll();
  ASSERT_TRUE(m_view->LoadParameterFile());
  EXPECT_EQ(CatalogueFields(), inUse);
  EXPECT_FLOAT_EQ(FindParameter(244)->m_fMultiplier, 1.05f);
  EXPECT_FLOAT_EQ(FindParameter(245)->m_fOffset, 250.0f);
  EXPECT_FLOAT_EQ(FindParameter(9)->m_fMultiplier, 1.05f / 1.1f);

  ShellSettings settings;
  VDataLog log;
  g_byOdometerPid = 245;
  settings.LoadSettings(log);
  EXPECT_EQ(g_byOdometerPid, 244);
  EXPECT_TRUE(settings.m_bRqstFuelmeter);
  EXPECT_TRUE(settings.m_bRqstOdometer);
}

// A new rolling-window length empties the economy windows, which then start again from the
// lifetime totals; OK with the length unchanged must not, or every OK would lose the economy.
TEST_F(CatalogueCommandsTest, TheRollingWindowStartsAgainOnlyWhenItsLengthChanged) {
  J1939Parser& store = *g_pJ1939Parser;
  J1708DataSource& source = m_view->Source();
  // Lifetime totals of 1000 miles on 100 gallons: an empty window starts at 10 mpg.
  store.SetValue(245, 0, 1609.344f, 1000.0f);
  store.SetValue(250, 0, 378.5412f, 100.0f);
  source.UpdateDerivedValues();
  ASSERT_FLOAT_EQ(store.GetValue(9), 10.0f);
  // Driving at 60 mph and 5 mpg moves the rolling economy down from there.
  store.SetValue(84, 0, 96.56f, 60.0f);
  store.SetValue(184, 0, 2.13f, 5.0f);
  for (int pass = 0; pass < 5; ++pass) source.UpdateDerivedValues();
  const float driving = store.GetValue(9);
  ASSERT_LT(driving, 10.0f);

  ChildViewCore::EngineCorrectionChoice choice = m_view->CurrentEngineCorrections();
  m_view->ApplyEngineCorrections(choice);
  source.UpdateDerivedValues();
  EXPECT_LT(store.GetValue(9), driving);

  choice.nRollingBufferSize += 10;
  m_view->ApplyEngineCorrections(choice);
  source.UpdateDerivedValues();
  EXPECT_FLOAT_EQ(store.GetValue(9), 10.0f);
  EXPECT_EQ(m_view->m_settings.m_nRollingBufferSize, choice.nRollingBufferSize);
}

}  // namespace
