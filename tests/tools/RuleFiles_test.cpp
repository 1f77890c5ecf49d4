// AlarmData.xml and Messages.xml: what a save writes and a load gives back, the copy under
// backup/ when the file fails (the file that failed kept as .bad), the fresh file when neither
// serves, a quiet first start, and rules with elements missing or out of range.

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SavedXml.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/AlarmFile.h"
#include "tools/AlarmList.h"
#include "tools/MessageFile.h"
#include "tools/MessageList.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

namespace fs = std::filesystem;

// The message the load is expected to show when AlarmData.xml fails; the failure cases copy it and
// append one line for each thing done to the file or its copy, and the second field is the title.
const ShownMessage kAlarmBackup{"Alarm data failed to load, attempting to load backup", "Tyrna Loading Error"};
const ShownMessage kMessageBackup{"Message data failed to load, attempting to load backup", "Tyrna Loading Error"};

// Wraps alarm elements in the Root, Version and Alarms frame that a load reads; a save also writes
// V4.0 as the version, as the round trip checks.
std::string AlarmsXml(const std::string& alarms) {
  return "<Root><Version>V4.0</Version><Alarms>" + alarms + "</Alarms></Root>";
}
// Every alarm built here is the same except for its Pid, so the list of pids after a load shows
// which file (rules 1 and 2) or which copy (rule 3) was read.
std::string AlarmXml(int pid) {
  return "<Alarm Name=\"x\"><Pid>" + std::to_string(pid) +
         "</Pid><Relation>0</Relation><Repetition>1</Repetition><Value>5</Value><File-Name>a.wav</File-Name></Alarm>";
}
// The messages frame carries V2, the same version a fresh file is checked for in both kinds.
std::string MessagesXml(const std::string& messages) {
  return "<Root><Version>V2</Version><Messages>" + messages + "</Messages></Root>";
}
std::string MessageXml(int pid) {
  return "<Message Name=\"x\"><Pid>" + std::to_string(pid) +
         "</Pid><Relation>2</Relation><Value>1</Value><Color Red=\"1\" Green=\"2\" Blue=\"3\"/><Message>t</Message>"
         "</Message>";
}

// Collects the pids in list order, so comparing with an expected vector checks order as well as
// content.
std::vector<uint16_t> AlarmPids() {
  std::vector<uint16_t> pids;
  for (const auto& alarm : g_alarmList) pids.push_back(alarm->m_wPid);
  return pids;
}
std::vector<uint16_t> MessagePids() {
  std::vector<uint16_t> pids;
  for (const auto& message : g_messageList) pids.push_back(message->m_wPid);
  return pids;
}

class RuleFileTest : public testing::Test {
protected:
  // Defines pid 84 as SPEED and 110 as COOLANT; a save takes each rule's Name attribute from the
  // abbreviation of the definition with the same pid, and a pid with none (600, 85) gets an empty
  // name.
  void SetUp() override {
    auto speed = std::make_unique<VParameter>();
    speed->m_wPid = 84;
    speed->m_strAbbreviation = "SPEED";
    g_parameterList.AddTail(std::move(speed));
    auto coolant = std::make_unique<VParameter>();
    coolant->m_wPid = 110;
    coolant->m_strAbbreviation = "COOLANT";
    g_parameterList.AddTail(std::move(coolant));
    // The save writes its copy under backup/, so the folder must exist before any test saves.
    MakeFolder("backup");
  }
  // The alarm, message and parameter lists are globals shared by every test, so each test must
  // leave them empty.
  void TearDown() override {
    ClearAlarms();
    ClearMessages();
    g_parameterList.RemoveAll();
  }

  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
};

// The rows cover the edges: pid 65535 and relation 255 at the top of their types, XML-special
// characters and a non-ASCII name, an empty file name, a tiny negative value, and pid 600, which
// has no definition.
TEST_F(RuleFileTest, AlarmsRoundTrip) {
  const struct {
    uint16_t pid;
    uint8_t relation, repetition;
    float value;
    std::string file;
  } alarms[] = {
      {110, 0, 3, 212.5f, "C:\\Tyrna\\Sounds\\Hot & Loud.WAV"},
      {84, 1, 0, 0.1f, "horn.mp3"},
      {600, 7, 200, -3.25e-5f, ""},
      {65535, 255, 255, 123456.79f, "zone/°F.wav"},
  };
  for (const auto& a : alarms) {
    auto alarm = std::make_unique<VAlarm>();
    alarm->m_wPid = a.pid;
    alarm->m_byRelation = a.relation;
    alarm->m_byRepetition = a.repetition;
    alarm->m_fValue = a.value;
    alarm->m_strFileName = a.file;
    g_alarmList.push_back(std::move(alarm));
  }
  // One save writes the file and its copy in backup/, byte for byte the same.
  AlarmFile::SaveAlarms();
  EXPECT_EQ(ReadFileBytes("backup/AlarmData.xml"), ReadFileBytes("AlarmData.xml"));

  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile("AlarmData.xml"), tinyxml2::XML_SUCCESS);
  // A saved file opens with a comment before the root; a fresh file has none.
  ASSERT_NE(doc.FirstChild()->ToComment(), nullptr);
  const tinyxml2::XMLElement* root = doc.RootElement();
  EXPECT_STREQ(root->FirstChildElement("Version")->GetText(), "V4.0");
  const tinyxml2::XMLElement* first = root->FirstChildElement("Alarms")->FirstChildElement("Alarm");
  EXPECT_STREQ(first->Attribute("Name"), "COOLANT");
  EXPECT_EQ(ChildNames(first), (std::vector<std::string>{"Pid", "Relation", "Repetition", "Value", "File-Name"}));
  EXPECT_STREQ(first->FirstChildElement("Value")->GetText(), "212.5");
  // The third alarm has pid 600, which SetUp does not define.
  EXPECT_STREQ(first->NextSiblingElement("Alarm")->NextSiblingElement("Alarm")->Attribute("Name"), "")
      << "no definition, no name";

  // Empties the list first, so the rules found afterwards can only have come from the file.
  ClearAlarms();
  AlarmFile::LoadAlarms();
  // A good file loads without telling the user anything.
  EXPECT_TRUE(m_ui.Messages().empty());
  ASSERT_EQ(g_alarmList.size(), std::size(alarms));
  auto it = g_alarmList.begin();
  for (const auto& a : alarms) {
    const VAlarm& alarm = **it++;
    EXPECT_EQ(alarm.m_wPid, a.pid);
    EXPECT_EQ(alarm.m_byRelation, a.relation);
    EXPECT_EQ(alarm.m_byRepetition, a.repetition);
    // Floats are compared exactly, so the save must write enough digits for -3.25e-5 and 123456.79
    // to read back as the same float.
    EXPECT_EQ(alarm.m_fValue, a.value);
    EXPECT_EQ(alarm.m_strFileName, a.file);
    // Loaded alarms start neither active nor pending.
    EXPECT_FALSE(alarm.m_bActive || alarm.m_bPending);
  }
  // The scheduler starts at the head, the next scan after it.
  EXPECT_EQ(g_pCurrentAlarm, g_alarmList.front().get());
  EXPECT_EQ(g_posNextAlarm, std::next(g_alarmList.begin()));
  EXPECT_FALSE(g_bAlarmsSuspended);
}

// The texts test escaping of & and <>, leading, trailing and doubled spaces, and an empty text;
// pid 85 has no definition here, so the first message is saved with an empty name.
TEST_F(RuleFileTest, MessagesRoundTrip) {
  const struct {
    uint16_t pid;
    uint8_t relation;
    float value;
    std::string text;
    ColorRef color;
  } messages[] = {
      {85, 3, 129, "Cruise & <Set>", ColorRef::FromRgb(0, 191, 0)},
      {110, 0, 210.25f, "  Coolant   hot  ", ColorRef::FromRgb(255, 0, 128)},
      {0, 9, 0, "", ColorRef::FromRgb(1, 2, 3)},
  };
  for (const auto& m : messages) {
    auto message = std::make_unique<VMessage>();
    message->m_wPid = m.pid;
    message->m_byRelation = m.relation;
    message->m_fValue = m.value;
    message->m_strText = m.text;
    message->m_crColor = m.color;
    g_messageList.push_back(std::move(message));
  }
  MessageFile::SaveMessages();
  // As with alarms, one save writes the file and its backup copy with the same bytes.
  EXPECT_EQ(ReadFileBytes("backup/Messages.xml"), ReadFileBytes("Messages.xml"));
  tinyxml2::XMLDocument doc;
  ASSERT_EQ(doc.LoadFile("Messages.xml"), tinyxml2::XML_SUCCESS);
  ASSERT_NE(doc.FirstChild()->ToComment(), nullptr);
  EXPECT_STREQ(doc.RootElement()->FirstChildElement("Version")->GetText(), "V2");
  const tinyxml2::XMLElement* second =
      doc.RootElement()->FirstChildElement("Messages")->FirstChildElement("Message")->NextSiblingElement("Message");
  EXPECT_STREQ(second->Attribute("Name"), "COOLANT");
  EXPECT_EQ(ChildNames(second), (std::vector<std::string>{"Pid", "Relation", "Value", "Color", "Message"}));
  // A colour is saved as separate Red, Green and Blue attributes of a Color element.
  EXPECT_EQ(second->FirstChildElement("Color")->IntAttribute("Red"), 255);
  EXPECT_EQ(second->FirstChildElement("Color")->IntAttribute("Blue"), 128);

  // The list still holds the three messages that were saved, so this size check also expects the
  // load to replace the list rather than add to it.
  MessageFile::LoadMessages();
  EXPECT_TRUE(m_ui.Messages().empty());
  ASSERT_EQ(g_messageList.size(), std::size(messages));
  auto it = g_messageList.begin();
  for (const auto& m : messages) {
    const VMessage& message = **it++;
    EXPECT_EQ(message.m_wPid, m.pid);
    EXPECT_EQ(message.m_byRelation, m.relation);
    EXPECT_EQ(message.m_fValue, m.value);
    EXPECT_EQ(message.m_strText, m.text);
    EXPECT_EQ(message.m_crColor, m.color);
  }
}

// One file of rules, for the cases both share.
struct RuleKind {
  // File name relative to the work directory; BackupPathFor gives its copy's path.
  const char* file;
  const char* section;
  // Builds a whole file around the rule elements it is given.
  std::function<std::string(const std::string&)> document;
  std::function<std::string(int)> rule;
  std::function<void()> load;
  std::function<void()> save;
  std::function<std::vector<uint16_t>()> pids;
  // The message a failed load starts with, before the per-case lines are appended.
  ShownMessage backupMessage;
};

// The two kinds share every failure case, so each case runs once for alarms and once for messages.
std::vector<RuleKind> RuleKinds() {
  return {
      {"AlarmData.xml", "Alarms", AlarmsXml, AlarmXml, AlarmFile::LoadAlarms, AlarmFile::SaveAlarms, AlarmPids,
       kAlarmBackup},
      {"Messages.xml", "Messages", MessagesXml, MessageXml, MessageFile::LoadMessages, MessageFile::SaveMessages,
       MessagePids, kMessageBackup},
  };
}

// For a file that is good, damaged, empty or absent, with or without a copy, each case checks four
// things: the rules loaded, what the user is told, which file is left in place, and what is kept
// as .bad.
TEST_F(RuleFileTest, FallBacksFreshFileAndBadCopy) {
  const std::vector<RuleKind> kinds = RuleKinds();
  enum class After { Unchanged, Copy, Fresh };
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file; "good": a file of rules 1 and 2
    std::optional<std::string> copy;  // none: no copy; "good": a copy of rule 3
    // Whether the backup message is shown; a first start, a good file and a good file with no
    // rules load quietly.
    bool bMessage;
    std::vector<uint16_t> pids;
    After after;            // Copy: the copy was written back as the file
    bool bBad;              // the file kept as .bad
    bool bCopyBad = false;  // the copy kept as backup/<name>.bad
  };
  // As an example, "malformed, good copy" loads rule 3 from the copy, writes the copy back as the
  // file, keeps the broken file as .bad and shows the message with both lines. "missing, empty
  // copy" has no file to keep, so only the empty copy goes to .bad before a fresh file is written.
  // A file whose root lacks the section still counts as good, and its copy is not used.
  const Case cases[] = {
      {"good file", "good", "good", false, {1, 2}, After::Unchanged, false},
      {"malformed, good copy", "<Root><Alarms>", "good", true, {3}, After::Copy, true},
      {"malformed, no copy", "<Root><Alarms>", std::nullopt, true, {}, After::Fresh, true},
      {"malformed, malformed copy", "<Root", "<<", true, {}, After::Fresh, true, true},
      {"no element, good copy", "<!-- nothing -->", "good", true, {3}, After::Copy, true},
      {"no element, no copy", "<!-- nothing -->", std::nullopt, true, {}, After::Fresh, true},
      {"empty, no copy", "", std::nullopt, true, {}, After::Fresh, true},
      {"missing, good copy", std::nullopt, "good", true, {3}, After::Copy, false},
      {"missing, empty copy", std::nullopt, "", true, {}, After::Fresh, false, true},
      {"first start", std::nullopt, std::nullopt, false, {}, After::Fresh, false},
      {"no rules (all deleted)", "empty section", std::nullopt, false, {}, After::Unchanged, false},
      {"root without the section", "<Root><Version>V2</Version></Root>", "good", false, {}, After::Unchanged, false},
  };
  for (const RuleKind& kind : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.file) + ": " + c.name);
      // Each case starts from only what it writes itself; without this, an earlier case's fresh
      // file or .bad copies would change what the load finds.
      fs::remove(kind.file);
      fs::remove(std::string(kind.file) + ".bad");
      fs::remove(BackupPathFor(kind.file));
      fs::remove(BackupPathFor(kind.file) + ".bad");
      m_ui.Clear();
      std::string fileBytes;
      if (c.file) {
        // "good" and "empty section" are keywords; any other string is written as it stands.
        fileBytes = *c.file == "good"            ? kind.document(kind.rule(1) + kind.rule(2))
                    : *c.file == "empty section" ? kind.document("")
                                                 : *c.file;
        WriteFileBytes(kind.file, fileBytes);
      }
      std::string copyBytes;
      if (c.copy) {
        copyBytes = *c.copy == "good" ? kind.document(kind.rule(3)) : *c.copy;
        WriteFileBytes(BackupPathFor(kind.file), copyBytes);
      }

      kind.load();
      // The lines are appended in the order the load is expected to report them: the file kept,
      // the copy written back, then the copy kept.
      ShownMessage message = kind.backupMessage;
      if (c.bBad) message.text += "\nThe file that failed has been kept as " + std::string(kind.file) + ".bad.";
      if (c.after == After::Copy)
        message.text += "\nThe copy in backup/ has been written back as " + std::string(kind.file) + ".";
      if (c.bCopyBad) message.text += "\nThe copy that failed has been kept as " + BackupPathFor(kind.file) + ".bad.";
      EXPECT_EQ(m_ui.Messages(), c.bMessage ? std::vector<ShownMessage>{message} : std::vector<ShownMessage>{});
      EXPECT_EQ(kind.pids(), c.pids);
      switch (c.after) {
        case After::Unchanged:
          EXPECT_EQ(ReadFileBytes(kind.file), fileBytes);
          break;
        case After::Copy:
          EXPECT_EQ(ReadFileBytes(kind.file), copyBytes);
          break;
        // A fresh file differs from a saved one: no leading comment, version V2 even for alarms,
        // and an empty section.
        case After::Fresh: {
          tinyxml2::XMLDocument fresh;
          ASSERT_EQ(fresh.LoadFile(kind.file), tinyxml2::XML_SUCCESS);
          EXPECT_EQ(fresh.FirstChild(), fresh.RootElement()) << "no comment";
          EXPECT_STREQ(fresh.RootElement()->Name(), "Root");
          EXPECT_EQ(ChildNames(fresh.RootElement()), (std::vector<std::string>{"Version", kind.section}));
          EXPECT_STREQ(fresh.RootElement()->FirstChildElement("Version")->GetText(), "V2");
          EXPECT_TRUE(fresh.RootElement()->FirstChildElement(kind.section)->NoChildren());
          // The fresh file is written without a copy, so a copy exists afterwards only if the case
          // had one and it was not moved to .bad.
          EXPECT_EQ(fs::exists(BackupPathFor(kind.file)), c.copy && !c.bCopyBad) << "the fresh file has no copy";
          break;
        }
      }
      EXPECT_EQ(fs::exists(std::string(kind.file) + ".bad"), c.bBad);
      if (c.bBad) {
        // The .bad file keeps exactly the bytes that failed.
        EXPECT_EQ(ReadFileBytes(std::string(kind.file) + ".bad"), fileBytes);
      }
      EXPECT_EQ(fs::exists(BackupPathFor(kind.file) + ".bad"), c.bCopyBad);
      if (c.bCopyBad) {
        EXPECT_EQ(ReadFileBytes(BackupPathFor(kind.file) + ".bad"), copyBytes);
      }
    }
  }
}

// A damaged file that cannot be moved aside (its folder may not be written) is left alone: the
// user is told, the copy's rules (if any) are used, and no save in this run writes over it (each
// save says so). A later load of a good file saves again.
TEST_F(RuleFileTest, AFileThatCannotBeMovedAsideIsNotOverwritten) {
  // Runs without and with a good copy, so the expected pids are {} or {3}.
  for (const RuleKind& kind : RuleKinds()) {
    for (const bool bCopy : {false, true}) {
      SCOPED_TRACE(std::string(kind.file) + (bCopy ? ", good copy" : ", no copy"));
      m_ui.Clear();
      WriteFileBytes(kind.file, "<Root");
      fs::remove(BackupPathFor(kind.file));
      if (bCopy) WriteFileBytes(BackupPathFor(kind.file), kind.document(kind.rule(3)));
      // Making the work directory read-only stops the broken file from being renamed to .bad; the
      // load has to run while the directory is read-only.
      ASSERT_EQ(::chmod(".", 0555), 0);
      {
        // This object lives only for the load.
        const WithoutFileOverride asAUser;
        kind.load();
      }
      // Write permission must come back before any later write or the directory's cleanup.
      ASSERT_EQ(::chmod(".", 0755), 0);
      ShownMessage message = kind.backupMessage;
      message.text += "\nThe file that failed (" + std::string(kind.file) +
                      ") could not be kept aside. It is left as it is, and the changes made now will not be saved.";
      EXPECT_EQ(m_ui.Messages(), std::vector<ShownMessage>{message});
      EXPECT_EQ(kind.pids(), bCopy ? std::vector<uint16_t>{3} : std::vector<uint16_t>{});
      // The save must leave the broken file as it is and add a second message, checked by prefix,
      // since more text may follow.
      kind.save();
      EXPECT_EQ(ReadFileBytes(kind.file), "<Root");
      EXPECT_FALSE(fs::exists(std::string(kind.file) + ".bad"));
      // The save writes no copy, so a copy exists only from the pass that wrote one.
      EXPECT_EQ(fs::exists(BackupPathFor(kind.file)), bCopy);
      ASSERT_EQ(m_ui.Messages().size(), 2u);
      EXPECT_EQ(
          m_ui.Messages().back().text.rfind(std::string(kind.file) + " could not be saved: Permission denied.", 0), 0u);
    }
    // After both passes, loading a good file again lifts the block; the save then rewrites the
    // hand-written bytes (with the comment and Name attributes), and the copy matches the new
    // file.
    const std::string good = kind.document(kind.rule(1));
    WriteFileBytes(kind.file, good);
    kind.load();
    kind.save();
    EXPECT_NE(ReadFileBytes(kind.file), good) << "saved again";
    EXPECT_EQ(ReadFileBytes(BackupPathFor(kind.file)), ReadFileBytes(kind.file));
  }
}

// A save that fails says what became of the rules: when the file was written and only its copy
// failed they are in the file; when the file failed they last until Tyrna closes.
TEST_F(RuleFileTest, AFailedSaveSaysWhereTheRulesAre) {
  for (const RuleKind& kind : RuleKinds()) {
    const std::string file = kind.file;
    const std::string what = file == "AlarmData.xml" ? "alarms" : "messages";
    SCOPED_TRACE(file);
    // A directory where the copy should go makes only the copy fail with "Is a directory", while
    // the file itself is written.
    fs::remove_all(BackupPathFor(file));
    MakeFolder(BackupPathFor(file));
    m_ui.Clear();
    kind.save();
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(m_ui.Messages().back().text, BackupPathFor(file) + " could not be saved: Is a directory.\nThe " + what +
                                               " are in " + file + "; its copy in the backup folder is as it was.");
    EXPECT_NE(ReadFileBytes(file).find("<Root>"), std::string::npos) << "the file is written";
    fs::remove_all(BackupPathFor(file));

    m_ui.Clear();
    // Puts a directory in the file's own place (made as .tmp, then renamed over it), so the main
    // write fails and the rules exist only in memory.
    MakeFolder(file + ".tmp");
    fs::remove(file);
    fs::rename(file + ".tmp", file);
    kind.save();
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_EQ(m_ui.Messages().back().text,
              file + " could not be saved: Is a directory.\nThe " + what + " as they are now last until Tyrna closes.");
    // Removes the directory so the next kind and later tests can write the file again.
    fs::remove_all(file);
  }
}

// Elements missing or holding no number keep a new rule's values; numbers keep their low bits.
TEST_F(RuleFileTest, ElementsMissingOrOutOfRange) {
  // In the first alarm, Pid 65646 is 65536 + 110 and keeps 110; Relation 257 keeps 1; Repetition
  // -1 becomes 255; "hot" is no number, so the new alarm's 70 stays, as does the file name
  // "ahooga.wav" when the element is missing. The second alarm, with no Pid, keeps 84, and an
  // empty File-Name gives "". The unknown <Other/> element adds no rule.
  WriteFileBytes("AlarmData.xml", AlarmsXml("<Alarm><Pid>65646</Pid><Relation>257</Relation><Repetition>-1</Repetition>"
                                            "<Value>hot</Value></Alarm>"
                                            "<Alarm><Value>12.5</Value><File-Name/></Alarm>"
                                            "<Other/>"));
  AlarmFile::LoadAlarms();
  ASSERT_EQ(g_alarmList.size(), 2u);
  const VAlarm& first = *g_alarmList.front();
  EXPECT_EQ(first.m_wPid, 110);
  EXPECT_EQ(first.m_byRelation, 1);
  EXPECT_EQ(first.m_byRepetition, 255);
  EXPECT_EQ(first.m_fValue, 70.0f);
  EXPECT_EQ(first.m_strFileName, "ahooga.wav");
  const VAlarm& second = *g_alarmList.back();
  EXPECT_EQ(second.m_wPid, 84);
  EXPECT_EQ(second.m_byRepetition, VAlarm::kEvery15Seconds);
  EXPECT_EQ(second.m_fValue, 12.5f);
  EXPECT_EQ(second.m_strFileName, "");

  // In the first message, Pid "x" keeps 85, and 1e39 overflows a float, so 129 stays. Red 300
  // keeps 44 (300 - 256), Blue -1 becomes 255, and the missing Green gives 0, not the new
  // message's 191; with no text the default "Cruise Active" stays.
  WriteFileBytes("Messages.xml",
                 MessagesXml("<Message><Pid>x</Pid><Value>1e39</Value><Color Red=\"300\" Blue=\"-1\"/></Message>"
                             "<Message><Relation>2</Relation><Message>Caf\xE9</Message></Message>"));
  MessageFile::LoadMessages();
  ASSERT_EQ(g_messageList.size(), 2u);
  const VMessage& m1 = *g_messageList.front();
  EXPECT_EQ(m1.m_wPid, 85);
  EXPECT_EQ(m1.m_fValue, 129.0f) << "beyond a float: kept";
  EXPECT_EQ(m1.m_crColor, ColorRef::FromRgb(44, 0, 255));
  EXPECT_EQ(m1.m_strText, "Cruise Active");
  const VMessage& m2 = *g_messageList.back();
  EXPECT_EQ(m2.m_byRelation, VMessage::kEqual);
  EXPECT_EQ(m2.m_crColor, ColorRef::FromRgb(0, 191, 0)) << "no Color: a new message's";
  // The byte 0xE9 is taken as Windows-1252 é and stored as UTF-8.
  EXPECT_EQ(m2.m_strText, "Caf\xC3\xA9") << "Windows-1252 read as such";
  // Odd or missing values are not a failed load, so nothing is shown.
  EXPECT_TRUE(m_ui.Messages().empty());
}

}  // namespace
