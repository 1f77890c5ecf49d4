// The data logger's element of Settings.xml: reading it from the document the settings reader
// loaded, and writing it.

#include <gtest/gtest.h>
#include <string>
#include <tinyxml2.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/support/RecordingUserInterface.h"
#include "tools/VDataLog.h"

namespace {

// Copies only the first PidCount() entries of m_wPids, so each case compares just the numbers the
// logger counts and never leftovers lying past that count.
std::vector<uint16_t> Pids(const VDataLog& log) {
  return std::vector<uint16_t>(log.m_wPids.begin(), log.m_wPids.begin() + log.PidCount());
}

// A logger whose settings differ from every value the cases below read.
VDataLog Preset() {
  // Cases that expect 30, {91, 92} and "before.txt" are the ones where the loaded element left
  // that field as it was.
  VDataLog log;
  log.m_nFrequency = 30;
  log.m_nPidCount = 2;
  log.m_wPids[0] = 91;
  log.m_wPids[1] = 92;
  log.m_strFileName = "before.txt";
  return log;
}

// Builds n Log-Pid elements with consecutive numbers. For example, LogPids(2, 84) gives Pid="84"
// then Pid="85", which is the {84, 85} the fewer-elements case expects.
std::string LogPids(int n, int first) {
  std::string xml;
  for (int i = 0; i < n; ++i) xml += "<Log-Pid Pid=\"" + std::to_string(first + i) + "\"/>";
  return xml;
}

// An empty Root/Settings/DataLog-Settings in doc; returns the DataLog-Settings element.
tinyxml2::XMLElement* DataLogElement(tinyxml2::XMLDocument& doc) {
  // The tree is built by hand, without Version or Port, so the printed document shows only what
  // SaveSettings adds inside the given element.
  tinyxml2::XMLElement* root = doc.NewElement("Root");
  doc.InsertFirstChild(root);
  tinyxml2::XMLElement* settings = doc.NewElement("Settings");
  root->InsertEndChild(settings);
  tinyxml2::XMLElement* element = doc.NewElement("DataLog-Settings");
  settings->InsertEndChild(element);
  return element;
}

void Load(VDataLog& log, const std::string& element) {
  // The wrapper puts Version and Port next to the element, so LoadSettings must pick
  // DataLog-Settings out from among other settings. If the parse fails, the ASSERT returns from
  // Load before LoadSettings runs, and the caller's checks then see the preset values.
  tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
  const std::string xml = "<Root><Version>V4.0</Version><Settings><Port>COM1</Port>" + element + "</Settings></Root>";
  ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  log.LoadSettings(doc);
}

TEST(DataLogSettings, ReadFromTheSettingsDocument) {
  // Holds the 99 numbers 1 to 99. This is what the case with 150 Log-Pid elements must keep after
  // the cut.
  std::vector<uint16_t> hundred;
  for (int i = 0; i < 99; ++i) hundred.push_back(static_cast<uint16_t>(1 + i));
  struct Case {
    const char* name;
    std::string element;
    uint32_t frequency;
    std::vector<uint16_t> pids;
    std::string fileName;
  };
  // 4294967297 is 2^32 + 1, so a reader that cut it to 32 bits would see 1. Expecting 3600 shows
  // the value is held at an hour, not wrapped.
  const Case cases[] = {
      {"all there",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>3</Num-Pids><Log-Pid Pid=\"84\"/><Log-Pid Pid=\"190\"/>"
       "<Log-Pid Pid=\"110\"/><File-Name>/home/driver/trip.txt</File-Name></DataLog-Settings>",
       5,
       {84, 190, 110},
       "/home/driver/trip.txt"},
      {"no element: nothing changes", "", 30, {91, 92}, "before.txt"},
      {"a Log-Pid without a number repeats the one before",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>3</Num-Pids><Log-Pid Pid=\"84\"/><Log-Pid/>"
       "<Log-Pid Pid=\"110\"/><File-Name>a.txt</File-Name></DataLog-Settings>",
       5,
       {84, 84, 110},
       "a.txt"},
      {"the first without a number is left out",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>2</Num-Pids><Log-Pid Pid=\"x\"/><Log-Pid Pid=\"190\"/>"
       "<File-Name>a.txt</File-Name></DataLog-Settings>",
       5,
       {190},
       "a.txt"},
      {"fewer Log-Pid elements than Num-Pids",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>5</Num-Pids>" + LogPids(2, 84) +
           "<File-Name>a.txt</File-Name></DataLog-Settings>",
       5,
       {84, 85},
       "a.txt"},
      {"more than 99 are cut to 99",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>150</Num-Pids>" + LogPids(150, 1) +
           "<File-Name>a.txt</File-Name></DataLog-Settings>",
       5, hundred, "a.txt"},
      {"a negative count is none",
       "<DataLog-Settings><Frequency>5</Frequency><Num-Pids>-3</Num-Pids>" + LogPids(3, 1) +
           "<File-Name>a.txt</File-Name></DataLog-Settings>",
       5,
       {},
       "a.txt"},
      {"missing Frequency, Num-Pids and File-Name keep their values",
       "<DataLog-Settings>" + LogPids(3, 1) + "</DataLog-Settings>",
       30,
       {91, 92},
       "before.txt"},
      {"a negative frequency never wraps: 1 second",
       "<DataLog-Settings><Frequency>-5</Frequency></DataLog-Settings>",
       1,
       {91, 92},
       "before.txt"},
      {"0 seconds is 1", "<DataLog-Settings><Frequency>0</Frequency></DataLog-Settings>", 1, {91, 92}, "before.txt"},
      {"more than an hour is an hour",
       "<DataLog-Settings><Frequency>4294967297</Frequency></DataLog-Settings>",
       3600,
       {91, 92},
       "before.txt"},
      {"empty File-Name",
       "<DataLog-Settings><Frequency>1</Frequency><Num-Pids>0</Num-Pids><File-Name/>"
       "</DataLog-Settings>",
       1,
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case, so the check for no messages at the end applies to this case's
    // load alone.
    RecordingUserInterface ui;
    // Each case starts from the preset, so nothing one case loads can carry into the next.
    VDataLog log = Preset();
    Load(log, c.element);
    EXPECT_EQ(log.m_nFrequency, c.frequency);
    EXPECT_EQ(Pids(log), c.pids);
    EXPECT_EQ(log.m_strFileName, c.fileName);
    EXPECT_TRUE(ui.Messages().empty());
  }
}

TEST(DataLogSettings, ADocumentWithoutRootIsReportedAndChangesNothing) {
  RecordingUserInterface ui;
  VDataLog log = Preset();
  // An empty document has no root element. LoadSettings reports it once, with that text and title,
  // and leaves every field as preset.
  tinyxml2::XMLDocument doc;
  log.LoadSettings(doc);
  EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{{"Failed to load log file", "Tyrna"}}));
  EXPECT_EQ(log.m_nFrequency, 30u);
  EXPECT_EQ(Pids(log), (std::vector<uint16_t>{91, 92}));
  EXPECT_EQ(log.m_strFileName, "before.txt");
}

TEST(DataLogSettings, WrittenAfterWhatTheParentHoldsAndReadBack) {
  VDataLog log;
  log.m_nFrequency = 3600;
  log.m_nPidCount = 2;
  log.m_wPids[0] = 190;
  log.m_wPids[1] = 84;
  log.m_strFileName = "log1.txt";
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* element = DataLogElement(doc);
  // The comment put in before saving comes first in the printed output. This shows SaveSettings
  // appends after the element's existing children instead of replacing them.
  element->InsertEndChild(doc.NewComment("kept"));
  log.SaveSettings(doc, element);
  EXPECT_EQ(PrintXml(doc),
            "<Root>\n"
            "    <Settings>\n"
            "        <DataLog-Settings>\n"
            "            <!--kept-->\n"
            "            <Frequency>3600</Frequency>\n"
            "            <Num-Pids>2</Num-Pids>\n"
            "            <Log-Pid Pid=\"190\"/>\n"
            "            <Log-Pid Pid=\"84\"/>\n"
            "            <File-Name>log1.txt</File-Name>\n"
            "        </DataLog-Settings>\n"
            "    </Settings>\n"
            "</Root>\n");

  // A default logger reading the saved document gets back the same frequency, numbers in order and
  // file name.
  VDataLog back;
  back.LoadSettings(doc);
  EXPECT_EQ(back.m_nFrequency, 3600u);
  EXPECT_EQ(Pids(back), (std::vector<uint16_t>{190, 84}));
  EXPECT_EQ(back.m_strFileName, "log1.txt");
}

TEST(DataLogSettings, ACountBeyondTheListIsWrittenAsTheListHoldsIt) {
  VDataLog log;
  for (int i = 0; i < VDataLog::kPidCapacity; ++i) log.m_wPids[i] = static_cast<uint16_t>(i + 1);
  // Every slot up to kPidCapacity is filled and the count is set far above it. The checks below
  // show that both the written Num-Pids and the number of Log-Pid elements stop at 99, so the file
  // never claims more numbers than it lists.
  log.m_nPidCount = 1000;
  tinyxml2::XMLDocument doc;
  tinyxml2::XMLElement* element = DataLogElement(doc);
  log.SaveSettings(doc, element);
  EXPECT_STREQ(element->FirstChildElement("Num-Pids")->GetText(), "99");
  int written = 0;
  for (auto* e = element->FirstChildElement("Log-Pid"); e; e = e->NextSiblingElement("Log-Pid")) ++written;
  EXPECT_EQ(written, 99);
}

}  // namespace
