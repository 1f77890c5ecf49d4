// The parameter catalogue: ParamData.xml layout and round trip, the loader's failures and
// fall-back to the copy, lookups and corrections.

#include <clocale>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tinyxml2.h>

#include "platform/AtomicFile.h"
#include "platform/KeptFiles.h"
#include "platform/WholeFile.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/ParameterCatalog.h"
#include "vehicle/catalog/VParameter.h"
#include "vehicle/catalog/VParameterList.h"
#include "vehicle/j1939/J1939Parser.h"

namespace {

// Each test starts and ends with an empty global parameter list, so no test sees definitions
// another left behind; the members below give every test its own working directory and a user
// interface that records messages instead of showing them.
class CatalogueTest : public ::testing::Test {
protected:
  void SetUp() override { g_parameterList.RemoveAll(); }
  void TearDown() override { g_parameterList.RemoveAll(); }

  // Appends a definition with only its number and name set, every other field keeping a fresh
  // VParameter's value, and returns the element the list holds, so edits through the reference
  // reach what Save writes.
  static VParameter& Add(uint16_t pid, const std::string& name) {
    auto p = std::make_unique<VParameter>();
    p->m_wPid = pid;
    p->m_strName = name;
    return *g_parameterList.AddTail(std::move(p));
  }
  // Loading is a member call, so a throwaway VParameter serves as the loader; the return is the
  // loader's status, 0 when a catalogue was read, with the codes for each failure listed in
  // LoadFailuresAndFallBacks.
  static int Load() {
    VParameter loader;
    return loader.LoadParameters();
  }
  // The save's result is dropped here; tests that check it call SaveParameters themselves.
  static void Save() {
    VParameter saver;
    saver.SaveParameters();
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
};

// When the main file is missing the message reads exactly this; other failures change only the
// first sentence, and the caption stays the same.
const ShownMessage kBackupMessage{"ParamData.xml not found in directory, attempting to load backup.",
                                  "Error Loading Paramters"};

// Builds one Param element with fixed texts for every field, the PID taking pid; omit names one
// field to leave out, e.g. "Multiplier" gives a Param of twelve children. The texts go in
// unescaped, so callers can put words where numbers belong, or raw bytes, into the file.
std::string ParamXml(const std::string& name, const std::string& pid, const std::string& omit = "") {
  const char* fields[][2] = {{"Abbreviation", "AB"}, {"Unit", "U"},        {"Metric-Unit", "MU"}, {"PID", nullptr},
                             {"Gauge-Min", "0"},     {"Gauge-Max", "100"}, {"Low-Yellow", "1"},   {"Low-Red", "2"},
                             {"High-Yellow", "3"},   {"High-Red", "4"},    {"Format", "%.1f"},    {"Offset", "0"},
                             {"Multiplier", "1"}};
  std::string xml = "<Param Name=\"" + name + "\">";
  for (const auto& f : fields) {
    if (omit == f[0]) continue;
    xml += std::string("<") + f[0] + ">" + (f[1] ? f[1] : pid) + "</" + f[0] + ">";
  }
  return xml + "</Param>";
}

// Gives the layout a saved file has, on one line and without indentation, so a file written back
// from a copy can be compared byte for byte with what the test wrote.
std::string CatalogueXml(const std::string& params) {
  return "<!--x--><Root><Version>V4.0</Version><Parameters>" + params + "</Parameters></Root>";
}

TEST_F(CatalogueTest, SavedFileHasTheCommentRootVersionAndParamsInOrder) {
  VParameter& p = Add(110, "Coolant & <Temp>");
  p.m_strUnit = "";
  p.m_fHighRed = 0.5f;
  Save();

  const std::string bytes = ReadFileBytes("ParamData.xml");
  // rfind from position 0 can only match at the start, so this checks that the file begins with
  // the warning comment followed directly by Root.
  EXPECT_EQ(
      bytes.rfind("<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->\n<Root>", 0),
      0u)
      << bytes;
  // No XML declaration is written before the comment.
  EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
  // Abbreviation, Metric-Unit, the gauge limits, format, offset and multiplier were never set, so
  // they show what a fresh VParameter writes; the name's ampersand and angle brackets come out
  // escaped, the empty unit as an empty element and 0.5f as 0.5.
  const std::string expected =
      "<Root>\n"
      "    <Version>V4.0</Version>\n"
      "    <Parameters>\n"
      "        <Param Name=\"Coolant &amp; &lt;Temp&gt;\">\n"
      "            <Abbreviation>SPEED</Abbreviation>\n"
      "            <Unit></Unit>\n"
      "            <Metric-Unit>KPH</Metric-Unit>\n"
      "            <PID>110</PID>\n"
      "            <Gauge-Min>0</Gauge-Min>\n"
      "            <Gauge-Max>90</Gauge-Max>\n"
      "            <Low-Yellow>-1</Low-Yellow>\n"
      "            <Low-Red>-1</Low-Red>\n"
      "            <High-Yellow>55</High-Yellow>\n"
      "            <High-Red>0.5</High-Red>\n"
      "            <Format>%.1f</Format>\n"
      "            <Offset>0</Offset>\n"
      "            <Multiplier>1</Multiplier>\n"
      "        </Param>\n"
      "    </Parameters>\n"
      "</Root>\n";
  // find rather than equality, because the warning comment line comes before Root.
  EXPECT_NE(bytes.find(expected), std::string::npos) << bytes;
  // Every save also leaves the same bytes in backup/.
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml"), bytes);
}

TEST_F(CatalogueTest, RoundTripKeepsOrderAndEveryField) {
  VParameter& a = Add(190, "Engine Speed");
  a.m_strAbbreviation = "TACH";
  a.m_strUnit = "";
  // The literal is split because the hex escape would otherwise take the following C as one more
  // hex digit; the two bytes are the UTF-8 degree sign.
  a.m_strMetricUnit =
      "\xC2\xB0"
      "C";
  a.m_strFormat = "%5.2f rpm";
  a.m_fGaugeMin = -40.125f;
  a.m_fGaugeMax = 3000.0f;
  a.m_fLowYellow = 0.1f;
  a.m_fLowRed = 1.0f / 3.0f;
  a.m_fHighYellow = 2400.5f;
  a.m_fHighRed = 123456.78f;
  a.m_fOffset = -0.000123f;
  a.m_fMultiplier = 1.609344f;
  Add(84, "Road Speed");
  Add(84, "Road Speed again");
  // With both definitions of 84 kept apart, the list holds 300 parameters.
  for (int i = 0; i < 297; ++i) Add(static_cast<uint16_t>(1000 + i), "P" + std::to_string(i));
  Save();

  // The definitions are copied before the list is cleared, so the loaded ones can be compared with
  // what was saved.
  std::vector<VParameter> before;
  for (const VParameter& p : g_parameterList) before.push_back(p);
  g_parameterList.RemoveAll();
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(g_parameterList.GetCount(), before.size());
  size_t i = 0;
  for (const VParameter& p : g_parameterList) {
    const VParameter& b = before[i++];
    EXPECT_EQ(p.m_strName, b.m_strName);
    EXPECT_EQ(p.m_strAbbreviation, b.m_strAbbreviation);
    EXPECT_EQ(p.m_strUnit, b.m_strUnit);
    EXPECT_EQ(p.m_strMetricUnit, b.m_strMetricUnit);
    EXPECT_EQ(p.m_strFormat, b.m_strFormat);
    EXPECT_EQ(p.m_wPid, b.m_wPid);
    // The tolerance is relative, one part in ten million of the saved value, so fields saved as 0
    // must come back exactly and 1/3 within about 3e-8.
    for (auto [x, y] : {std::pair{p.m_fGaugeMin, b.m_fGaugeMin},
                        {p.m_fGaugeMax, b.m_fGaugeMax},
                        {p.m_fLowYellow, b.m_fLowYellow},
                        {p.m_fLowRed, b.m_fLowRed},
                        {p.m_fHighYellow, b.m_fHighYellow},
                        {p.m_fHighRed, b.m_fHighRed},
                        {p.m_fOffset, b.m_fOffset},
                        {p.m_fMultiplier, b.m_fMultiplier}})
      EXPECT_NEAR(x, y, std::fabs(y) * 1e-7f) << p.m_strName;
  }
  // A main file that loads shows no message.
  EXPECT_TRUE(m_ui.Messages().empty());
}

// With nothing in the list the save writes neither the file nor its copy.
TEST_F(CatalogueTest, EmptyCatalogueWritesNoFile) {
  Save();
  EXPECT_FALSE(FileExists("ParamData.xml"));
  EXPECT_FALSE(FileExists("backup/ParamData.xml"));
}

// Under a locale with a decimal comma, 0.5 must still be written with a point and read back as
// 0.5; the test stops if that locale cannot be set.
TEST_F(CatalogueTest, SaveUnderDecimalCommaLocaleStillWritesPoints) {
  GermanNumericLocale german;
  ASSERT_TRUE(german.Active()) << "the de_DE locale could not be made";
  Add(84, "Road Speed").m_fHighRed = 0.5f;
  Save();
  EXPECT_NE(ReadFileBytes("ParamData.xml").find("<High-Red>0.5</High-Red>"), std::string::npos);
  g_parameterList.RemoveAll();
  ASSERT_EQ(Load(), 0);
  EXPECT_FLOAT_EQ(g_parameterList.GetHead()->m_fHighRed, 0.5f);
}

// One load scenario: the bytes of the main file and of backup/ParamData.xml, the status Load must
// return, how many messages appear, the names loaded in order, and the text the message adds after
// its first sentence.
struct LoadCase {
  const char* what;
  const char* main;    // nullptr: no file
  const char* backup;  // nullptr: no file
  int result;
  size_t messages;
  std::vector<std::string> names;
  const char* said = "";  // what the message adds to kBackupMessage's text
};

// Whatever fails in the file, the copy is tried; a file that failed is kept as .bad when the copy
// takes its place (and the copy is written back), but left as it is when neither loads and the
// program ends.
TEST_F(CatalogueTest, LoadFailuresAndFallBacks) {
  const std::string good = CatalogueXml(ParamXml("Copy A", "1") + ParamXml("Copy B", "2"));
  const std::string mainGood = CatalogueXml(ParamXml("Main", "3"));
  // Only the middle Param lacks its Multiplier; the case without a copy expects no names at all,
  // so one broken Param rejects the whole file, not just that entry.
  const std::string missingMultiplier =
      CatalogueXml(ParamXml("First", "1") + ParamXml("Broken", "2", "Multiplier") + ParamXml("After", "3"));
  const std::string noParam = CatalogueXml("");
  const std::string noParameters = "<Root><Version>V4.0</Version></Root>";
  // The Param is never closed, so the text is not well-formed XML.
  const std::string mismatched = "<Root><Parameters><Param Name=\"x\"></Parameters></Root>";
  const std::string onlyComment = "<!--nothing here-->";
  // A missing main file has nothing to keep aside, so its message mentions only the write-back.
  const char* const kWrittenBack = "\nThe copy in backup/ has been written back as ParamData.xml.";
  const char* const kKeptAndWrittenBack =
      "\nThe file that failed has been kept as ParamData.xml.bad.\nThe copy in backup/ has been written back as "
      "ParamData.xml.";
  // The statuses are as the loader returns them: 0 whenever main or the copy loads, otherwise a
  // nonzero code that differs with what failed, e.g. 7 for a file with no usable Param and 5 for
  // one with no root element.
  const std::vector<LoadCase> cases = {
      {"main good", mainGood.c_str(), good.c_str(), 0, 0, {"Main"}},
      {"main missing, copy present", nullptr, good.c_str(), 0, 1, {"Copy A", "Copy B"}, kWrittenBack},
      {"both missing", nullptr, nullptr, 3, 1, {}},
      {"main mismatched, copy good", mismatched.c_str(), good.c_str(), 0, 1, {"Copy A", "Copy B"}, kKeptAndWrittenBack},
      {"main mismatched, no copy", mismatched.c_str(), nullptr, -1, 1, {}},
      {"main not XML, copy mismatched", "garbage<", mismatched.c_str(), 3, 1, {}},
      {"main empty, copy good", "", good.c_str(), 0, 1, {"Copy A", "Copy B"}, kKeptAndWrittenBack},
      {"no root element, copy good",
       onlyComment.c_str(),
       good.c_str(),
       0,
       1,
       {"Copy A", "Copy B"},
       kKeptAndWrittenBack},
      {"no root element, no copy", onlyComment.c_str(), nullptr, 5, 1, {}},
      {"no Parameters, copy good", noParameters.c_str(), good.c_str(), 0, 1, {"Copy A", "Copy B"}, kKeptAndWrittenBack},
      {"no Param, no copy", noParam.c_str(), nullptr, 7, 1, {}},
      {"a Param missing a field, copy good",
       missingMultiplier.c_str(),
       good.c_str(),
       0,
       1,
       {"Copy A", "Copy B"},
       kKeptAndWrittenBack},
      {"a Param missing a field, no copy", missingMultiplier.c_str(), nullptr, 7, 1, {}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own fresh directory, an empty list and an empty message record, so files
    // and messages from one case never reach the next.
    TempWorkDir dir;
    g_parameterList.RemoveAll();
    m_ui.Clear();
    MakeFolder("backup");
    if (c.main) WriteFileBytes("ParamData.xml", c.main);
    if (c.backup) WriteFileBytes("backup/ParamData.xml", c.backup);

    EXPECT_EQ(Load(), c.result);
    const auto messages = m_ui.Messages();
    ASSERT_EQ(messages.size(), c.messages);
    if (c.messages) {
      // Any main file that is present but fails, even an empty one, is reported as damaged; only
      // an absent one gets the not-found sentence.
      EXPECT_EQ(messages[0].text,
                (c.main ? "ParamData.xml is damaged, attempting to load backup." : kBackupMessage.text) + c.said);
      EXPECT_EQ(messages[0].caption, kBackupMessage.caption);
    }
    std::vector<std::string> names;
    for (const VParameter& p : g_parameterList) names.push_back(p.m_strName);
    EXPECT_EQ(names, c.names);
    // After a success ParamData.xml holds the bytes that loaded: its own when main loaded,
    // otherwise the copy's text exactly, not a reformatted save.
    if (c.result == 0) {
      EXPECT_EQ(ReadFileBytes("ParamData.xml"), c.names[0] == "Main" ? mainGood : good);
    } else {
      // When neither file loads nothing is renamed and main keeps its bytes.
      EXPECT_FALSE(std::filesystem::exists("ParamData.xml.bad")) << "the program ends: nothing is moved";
      if (c.main) {
        EXPECT_EQ(ReadFileBytes("ParamData.xml"), c.main);
      }
    }
  }
}

// A file or copy that holds no catalogue when a save comes (damaged while the program ran) is
// kept aside first, and the save names each kept file; an earlier kept file stays as it was.
TEST_F(CatalogueTest, ASaveKeepsADamagedFileAsideFirst) {
  // A first save writes a good file and copy; both are then damaged, and a .bad from earlier
  // already exists, so the new keep must not overwrite it.
  Add(84, "Road Speed");
  Save();
  WriteFileBytes("ParamData.xml.bad", "earlier damage");
  WriteFileBytes("ParamData.xml", "<Root><Parameters><Param");
  // A copy with Parameters but no Param counts as holding no catalogue, like the truncated main
  // file.
  WriteFileBytes("backup/ParamData.xml", CatalogueXml(""));
  std::string kept;
  // The second argument receives the text naming each kept file, main first, then the copy.
  ASSERT_TRUE(VParameter().SaveParameters(nullptr, &kept));
  EXPECT_EQ(kept,
            "\nParamData.xml was found damaged before it was saved over, and has been kept as ParamData.xml.bad.1."
            "\nbackup/ParamData.xml was found damaged before it was saved over, and has been kept as "
            "backup/ParamData.xml.bad.");
  EXPECT_EQ(ReadFileBytes("ParamData.xml.bad"), "earlier damage");
  // With .bad already taken, the damaged main goes to .bad.1.
  EXPECT_EQ(ReadFileBytes("ParamData.xml.bad.1"), "<Root><Parameters><Param");
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml.bad"), CatalogueXml(""));
  g_parameterList.RemoveAll();
  // Both files were rewritten from the list: main loads again and the copy matches it byte for
  // byte.
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(g_parameterList.GetHead()->m_strName, "Road Speed");
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml"), ReadFileBytes("ParamData.xml"));
}

// The message that tries the copy says what became of the file: not there, damaged, unreadable
// (a folder in its place) or too large.
TEST_F(CatalogueTest, TheMessageSaysWhatFailedInTheFile) {
  // Each case builds one kind of failure for the main file next to a good copy; first is the
  // message's expected first line.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* first;
  } cases[] = {
      {"missing", [] {}, "ParamData.xml not found in directory, attempting to load backup."},
      {"damaged", [] { WriteFileBytes("ParamData.xml", "<Root"); },
       "ParamData.xml is damaged, attempting to load backup."},
      {"unreadable", [] { MakeFolder("ParamData.xml"); }, "ParamData.xml cannot be read, attempting to load backup."},
      {"too big",
       [] {
         // An empty file grown to one byte past WholeFile::kMaxBytes is enough for the loader to
         // report it as too large.
         WriteFileBytes("ParamData.xml", "");
         std::filesystem::resize_file("ParamData.xml", WholeFile::kMaxBytes + 1);
       },
       "ParamData.xml is too large to be read, attempting to load backup."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    MakeFolder("backup");
    WriteFileBytes("backup/ParamData.xml", CatalogueXml(ParamXml("Copy", "1")));
    c.make();
    m_ui.Clear();
    g_parameterList.RemoveAll();
    EXPECT_EQ(Load(), 0);
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    // Only the first line is compared, since what follows depends on whether the file was kept
    // aside.
    EXPECT_EQ(m_ui.Messages()[0].text.substr(0, m_ui.Messages()[0].text.find('\n')), c.first);
    KeptFiles::Release("ParamData.xml");
  }
}

// Fields with odd text load rather than rejecting the file: all three Params come in.
TEST_F(CatalogueTest, FieldTextsThatAreNotWhatTheyShouldBe) {
  std::string params = ParamXml("Wide", "65620");
  params += ParamXml("Word", "ABC");
  // No Name attribute, an empty unit and a float that is not a number.
  params +=
      "<Param><Abbreviation/><Unit/><Metric-Unit>x</Metric-Unit><PID>-1</PID><Gauge-Min>zero</Gauge-Min>"
      "<Gauge-Max>12.5kg</Gauge-Max><Low-Yellow/><Low-Red>1e999</Low-Red><High-Yellow>3</High-Yellow>"
      "<High-Red>4</High-Red><Format>%n</Format><Offset>0</Offset><Multiplier>1</Multiplier></Param>";
  WriteFileBytes("ParamData.xml", CatalogueXml(params));
  ASSERT_EQ(Load(), 0);
  ASSERT_EQ(g_parameterList.GetCount(), 3u);
  // 65620 is 65536 + 84.
  EXPECT_EQ(g_parameterList.GetAt(0)->m_wPid, 84);  // 65620 keeps its low 16 bits
  EXPECT_EQ(g_parameterList.GetAt(1)->m_wPid, 0);   // not a number: never a real parameter
  const VParameter& third = *g_parameterList.GetAt(2);
  const VParameter defaults;
  EXPECT_EQ(third.m_strName, "");
  EXPECT_EQ(third.m_strUnit, "");
  // -1 taken into 16 bits is 65535.
  EXPECT_EQ(third.m_wPid, 65535);
  EXPECT_EQ(third.m_fGaugeMin, defaults.m_fGaugeMin);
  // The leading number is read and the trailing kg dropped; zero, an empty element and 1e999,
  // beyond a float's range, each keep the default.
  EXPECT_EQ(third.m_fGaugeMax, 12.5f);
  EXPECT_EQ(third.m_fLowYellow, defaults.m_fLowYellow);
  EXPECT_EQ(third.m_fLowRed, defaults.m_fLowRed);
  // A bad format stays as it was in the file but shows with "%.1f".
  EXPECT_EQ(third.m_strFormat, "%n");
  // The "%.1f" fall-back rounds 12.345 to 12.3.
  EXPECT_EQ(third.FormatValue(12.345f), "12.3");
}

// The lone 0xB0 byte is not valid UTF-8; it is read as Windows-1252 text, where it is the degree
// sign, and stored as the UTF-8 pair C2 B0. The literal is split so F is not read as a hex digit.
TEST_F(CatalogueTest, WindowsTextInTheFileReadsAsUtf8) {
  WriteFileBytes("ParamData.xml", CatalogueXml(ParamXml("Temp \xB0"
                                                        "F",
                                                        "110")));
  ASSERT_EQ(Load(), 0);
  EXPECT_EQ(g_parameterList.GetHead()->m_strName,
            "Temp \xC2\xB0"
            "F");
}

// FindParameter returns the earlier of two definitions of 84; names must match whole and in case.
TEST_F(CatalogueTest, LookupsTakeTheFirstMatchAndNamesAreCaseSensitive) {
  VParameter& first = Add(84, "Road Speed");
  Add(84, "Other Speed");
  EXPECT_EQ(FindParameter(84), &first);
  EXPECT_EQ(FindParameter(85), nullptr);
  EXPECT_TRUE(ParameterExists(84));
  EXPECT_FALSE(ParameterExists(110));
  EXPECT_EQ(FindParameterByName("Other Speed")->m_strName, "Other Speed");
  EXPECT_EQ(FindParameterByName("road speed"), nullptr);
  EXPECT_EQ(FindParameterByName("Road"), nullptr);
}

// SetValue takes the metric value before the English one. GetValue gives (100 + 32) x 0.5 = 66,
// and the metric value takes the same offset and multiplier.
TEST_F(CatalogueTest, CorrectionsApplyOffsetThenMultiplier) {
  J1939Parser& store = EnsureValueStore();
  store.Reset();
  store.SetValue(110, 0, 37.8f, 100.0f);
  VParameter& p = Add(110, "Coolant");
  p.m_fOffset = 32.0f;
  p.m_fMultiplier = 0.5f;
  EXPECT_FLOAT_EQ(p.GetValue(), 66.0f);
  EXPECT_FLOAT_EQ(p.GetMetricValue(), (37.8f + 32.0f) * 0.5f);
  // A number the store does not know: (0 + Offset) x Multiplier.
  p.m_wPid = 4321;
  // (0 + 32) x 0.5 = 16.
  EXPECT_FLOAT_EQ(p.GetValue(), 16.0f);
  // The store from EnsureValueStore outlives this test, so it is reset.
  store.Reset();
}

// Every number in the table appears once, 71 in all; a definition made from a row takes the row's
// name and limits, while metric unit, offset and multiplier keep a fresh VParameter's KPH, 0 and
// 1.
TEST(CatalogueTable, HasEveryNumberOnceAndDefinitionsKeepTheNewDefaults) {
  std::set<uint16_t> seen;
  for (const ParameterCatalogRow& row : g_parameterCatalog) {
    EXPECT_TRUE(seen.insert(row.pid).second) << row.pid;
  }
  EXPECT_EQ(seen.size(), 71u);
  const ParameterCatalogRow* urea = FindCatalogRow(3031);
  ASSERT_NE(urea, nullptr);
  VParameter p;
  ApplyCatalogRow(*urea, p);
  EXPECT_EQ(p.m_strName, "Urea Temp");
  EXPECT_EQ(p.m_fGaugeMin, -40.0f);
  EXPECT_EQ(p.m_fLowYellow, 40.0f);
  EXPECT_EQ(p.m_fHighRed, 240.0f);
  EXPECT_EQ(p.m_strMetricUnit, "KPH");
  EXPECT_EQ(p.m_fOffset, 0.0f);
  EXPECT_EQ(p.m_fMultiplier, 1.0f);
}

// The shipped catalogue is exactly what the program's own save writes for the table.
TEST(ShippedCatalogue, LoadsAndMatchesTheTable) {
  // The shipped file is read first, then copied into the temporary directory under the name the
  // loader looks for.
  const std::string shipped = ReadFileBytes(ShippedDataPath("ParamData.xml"));
  ASSERT_FALSE(shipped.empty());
  TempWorkDir dir;
  RecordingUserInterface ui;
  WriteFileBytes("ParamData.xml", shipped);
  g_parameterList.RemoveAll();
  VParameter loader;
  ASSERT_EQ(loader.LoadParameters(), 0);
  // Loaded in table order, one definition per row, each with the table's values, the metric unit
  // derived from the unit, and no correction.
  ASSERT_EQ(g_parameterList.GetCount(), kParameterCatalogSize);
  size_t i = 0;
  for (const VParameter& p : g_parameterList) {
    const ParameterCatalogRow& row = g_parameterCatalog[i++];
    EXPECT_EQ(p.m_strName, row.name);
    EXPECT_EQ(p.m_strAbbreviation, row.abbreviation);
    EXPECT_EQ(p.m_strUnit, row.unit);
    EXPECT_EQ(p.m_strMetricUnit, MetricUnitFor(row.unit));
    EXPECT_EQ(p.m_strFormat, row.format);
    EXPECT_EQ(p.m_wPid, row.pid);
    EXPECT_EQ(p.m_fGaugeMin, row.gaugeMin);
    EXPECT_EQ(p.m_fGaugeMax, row.gaugeMax);
    EXPECT_EQ(p.m_fLowRed, row.lowRed);
    EXPECT_EQ(p.m_fLowYellow, row.lowYellow);
    EXPECT_EQ(p.m_fHighYellow, row.highYellow);
    EXPECT_EQ(p.m_fHighRed, row.highRed);
    EXPECT_EQ(p.m_fOffset, 0.0f);
    EXPECT_EQ(p.m_fMultiplier, 1.0f);
  }
  // Saving the loaded catalogue writes the same bytes.
  std::remove("ParamData.xml");
  // The file was removed, so the bytes compared come only from this save.
  loader.SaveParameters();
  EXPECT_EQ(ReadFileBytes("ParamData.xml"), shipped);
  // Not a fixture test, so the list is cleared here.
  g_parameterList.RemoveAll();
}

}  // namespace
