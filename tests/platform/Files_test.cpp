// Whole-file saves, the backup copy's path, numbers written and read without the locale, and
// Windows text read as UTF-8.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <tinyxml2.h>
#include <unistd.h>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileAppend.h"
#include "platform/NumberText.h"
#include "platform/TextCodec.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/TempWorkDir.h"

namespace {

TEST(AtomicFile, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  TempWorkDir dir;
  WriteFileBytes("a.xml", "old");
  ASSERT_TRUE(WriteFileAtomically("a.xml", "new contents"));
  EXPECT_EQ(ReadFileBytes("a.xml"), "new contents");
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
  EXPECT_FALSE(WriteFileAtomically("no-such-folder/a.xml", "x"));
}

TEST(AtomicFile, BackupCopyStaysInsideTheBackupFolder) {
  EXPECT_EQ(BackupPathFor("Settings.xml"), "backup/Settings.xml");
  EXPECT_EQ(BackupPathFor("/home/driver/screens/night.scr.xml"), "backup/night.scr.xml");
  EXPECT_EQ(BackupPathFor("../../etc/passwd"), "backup/passwd");
  EXPECT_EQ(BackupPathFor("C:\\Tyrna\\day.scr.xml"), "backup/day.scr.xml");
  EXPECT_EQ(BackupPathFor("screens/"), "backup/unnamed");
  EXPECT_EQ(BackupPathFor(".."), "backup/unnamed");
}

TEST(AtomicFile, SaveWithBackupCreatesTheFolderAndWritesBoth) {
  TempWorkDir dir;
  tinyxml2::XMLDocument doc;
  doc.InsertFirstChild(doc.NewElement("Root"));
  ASSERT_TRUE(SaveXmlWithBackup(doc, "x.xml"));
  EXPECT_EQ(ReadFileBytes("x.xml"), "<Root/>\n");
  EXPECT_EQ(ReadFileBytes("backup/x.xml"), "<Root/>\n");
}

// Names in a folder, temporary files of a save included.
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A save of a file and its copy that cannot be completed leaves both as they were, whichever
// step fails: the copy's folder, the copy's name or the file's own name taken by something else,
// with or without an earlier file. A save that can be completed writes both and leaves no
// temporary file behind.
TEST(AtomicFile, BothOrNeitherLeavesBothAsTheyWereWhenAStepFails) {
  struct Case {
    const char* what;
    bool hadFile;
    void (*breakIt)();
  };
  const Case cases[] = {
      {"the backup folder is a file", true, [] { WriteFileBytes("backup", "not a folder"); }},
      {"the copy's name is a folder", true, [] { MakeFolder("backup/p.xml/inside"); }},
      {"the copy's name is a folder, no file before", false, [] { MakeFolder("backup/p.xml/inside"); }},
      {"the file's name is a folder", false,
       [] {
         MakeFolder("p.xml/inside");
         MakeFolder("backup");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    if (c.hadFile) WriteFileBytes("p.xml", "old file");
    c.breakIt();
    const bool backupFolder = std::filesystem::is_directory("backup");
    const std::vector<std::string> before = FolderNames(".");
    const std::vector<std::string> backupBefore = backupFolder ? FolderNames("backup") : before;
    const std::string fileBefore = ReadFileBytes("p.xml");
    EXPECT_FALSE(SaveBothOrNeither("p.xml", "new"));
    EXPECT_EQ(FolderNames("."), before);
    EXPECT_EQ(ReadFileBytes("p.xml"), fileBefore);
    if (backupFolder) {
      EXPECT_EQ(FolderNames("backup"), backupBefore);
    }
  }

  TempWorkDir dir;
  WriteFileBytes("p.xml", "old file");
  MakeFolder("backup");
  WriteFileBytes("backup/p.xml", "old copy");
  ASSERT_TRUE(SaveBothOrNeither("p.xml", "new"));
  EXPECT_EQ(ReadFileBytes("p.xml"), "new");
  EXPECT_EQ(ReadFileBytes("backup/p.xml"), "new");
  EXPECT_EQ(FolderNames("."), (std::vector<std::string>{"backup", "p.xml"}));
  EXPECT_EQ(FolderNames("backup"), (std::vector<std::string>{"p.xml"}));
}

// A save that fails says which file it could not write and why, for the message that tells the
// user; what it could write is written.
TEST(AtomicFile, AFailedSaveNamesTheFileAndTheReason) {
  struct Case {
    const char* what;
    std::function<bool(SaveError*)> save;
    SaveError expected;
    const char* written;  // a file the save still wrote; null for none
  };
  const Case cases[] = {
      {"a folder that is not there",
       [](SaveError* e) { return WriteFileAtomically("gone/a.xml", "x", e); },
       {"gone/a.xml", "No such file or directory"},
       nullptr},
      {"a folder in the file's place",
       [](SaveError* e) { return WriteFileAtomically("place.xml", "x", e); },
       {"place.xml", "Is a directory"},
       nullptr},
      {"the file with its copy, the file in the way",
       [](SaveError* e) { return SaveWithBackup("place.xml", "x", e); },
       {"place.xml", "Is a directory"},
       "backup/place.xml"},
      {"the copy without its folder",
       [](SaveError* e) { return SaveWithBackup("a.xml", "x", e); },
       {"backup/a.xml", "Not a directory"},
       "a.xml"},
      {"both or neither, the file in the way",
       [](SaveError* e) { return SaveBothOrNeither("place.xml", "x", e); },
       {"place.xml", "Is a directory"},
       nullptr},
      {"a new file in a folder that is not there",
       [](SaveError* e) { return CreateFileIfMissing("gone/log.txt", "x", e); },
       {"gone/log.txt", "No such file or directory"},
       nullptr},
      {"a line for a file that is not there",
       [](SaveError* e) { return AppendToExistingFile("gone.txt", "x", e); },
       {"gone.txt", "No such file or directory"},
       nullptr},
      {"a line for a folder",
       [](SaveError* e) { return AppendToExistingFile("place.xml", "x", e); },
       {"place.xml", "Is a directory"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    MakeFolder("place.xml");
    WriteFileBytes("place.xml/keep", "x");
    if (std::string_view(c.what) == "the copy without its folder") WriteFileBytes("backup", "not a folder");
    SaveError error;
    EXPECT_FALSE(c.save(&error));
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(error.Text(), c.expected.path + " could not be saved: " + c.expected.reason + ".");
    if (c.written) {
      EXPECT_EQ(ReadFileBytes(c.written), "x");
    }
    EXPECT_FALSE(c.save(nullptr)) << "the error is for those who want it";
  }
}

// What a save killed between writing its temporary file and renaming it leaves behind goes at
// the next start; the user's files, folders and links that merely look alike stay.
TEST(AtomicFile, StaleTemporaryFilesAreRemovedAndNothingElse) {
  TempWorkDir dir;
  MakeFolder("backup");
  const std::vector<std::string> stale = {".tyrna-save-a1B2c3", "backup/.tyrna-save-XXXXXX"};
  const std::vector<std::string> kept = {".tyrna-save-a1B2c", ".tyrna-save-a1B2c34", "tyrna-save-a1B2c3",
                                         "Settings.xml",      "backup/Settings.xml", ".tyrna-save-"};
  for (const auto& name : stale) WriteFileBytes(name, "<Root>half");
  for (const auto& name : kept) WriteFileBytes(name, "keep");
  MakeFolder(".tyrna-save-folder");
  ASSERT_EQ(::symlink("Settings.xml", ".tyrna-save-link00"), 0);

  EXPECT_EQ(RemoveStaleTemporaryFiles("."), 1);
  EXPECT_EQ(RemoveStaleTemporaryFiles("backup"), 1);
  EXPECT_EQ(RemoveStaleTemporaryFiles("no-such-folder"), 0);

  for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(name)) << name;
  for (const auto& name : kept) EXPECT_EQ(ReadFileBytes(name), "keep") << name;
  EXPECT_TRUE(std::filesystem::is_directory(".tyrna-save-folder"));
  EXPECT_TRUE(std::filesystem::is_symlink(".tyrna-save-link00"));
}

// A line reaches only a regular file that exists, whole; a file the user removed stays removed.
// Many makers of one missing file at once (the program's start-up and a second copy of it, the
// logger and the user): exactly one makes it, whole, and the others find it made.
TEST(AtomicFile, OnlyOneOfManyMakersCreatesAMissingFile) {
  TempWorkDir dir;
  for (int round = 0; round < 20; ++round) {
    const std::string name = "made-" + std::to_string(round) + ".txt";
    std::vector<std::thread> makers;
    std::vector<int> made(8, 0);
    for (size_t i = 0; i < made.size(); ++i)
      makers.emplace_back([&, i] { made[i] = CreateFileIfMissing(name, std::string(4000, char('a' + i))); });
    for (std::thread& t : makers) t.join();
    int winners = 0;
    for (size_t i = 0; i < made.size(); ++i)
      if (made[i]) {
        ++winners;
        EXPECT_EQ(ReadFileBytes(name), std::string(4000, char('a' + i)));
      }
    EXPECT_EQ(winners, 1) << name;
  }
  // Only the twenty files: no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 20);
}

TEST(FileAppend, AppendsOnlyToAnExistingRegularFile) {
  TempWorkDir dir;
  WriteFileBytes("history.txt", "header\r\n");
  EXPECT_TRUE(AppendToExistingFile("history.txt", "one\r\n"));
  EXPECT_TRUE(AppendToExistingFile("history.txt", "two\r\n"));
  EXPECT_EQ(ReadFileBytes("history.txt"), "header\r\none\r\ntwo\r\n");

  EXPECT_FALSE(AppendToExistingFile("missing.txt", "x"));
  EXPECT_FALSE(std::filesystem::exists("missing.txt"));
  std::filesystem::create_directory("folder.txt");
  EXPECT_FALSE(AppendToExistingFile("folder.txt", "x"));
  ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
  EXPECT_FALSE(AppendToExistingFile("pipe.txt", "x")) << "a pipe with no reader neither blocks nor takes the line";
}

// A line that does not fit (here a file-size limit stands for a full disk) takes no part of it:
// the file ends where it ended before.
TEST(FileAppend, ALineThatDoesNotFitLeavesTheFileAsItWas) {
  TempWorkDir dir;
  WriteFileBytes("log.txt", "0123456789");
  bool partial = true, none = true;
  {
    FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Active());
    partial = AppendToExistingFile("log.txt", "a line longer than the room left\r\n");
    none = AppendToExistingFile("log.txt", "0123456789");
  }
  EXPECT_FALSE(partial);
  EXPECT_FALSE(none);
  EXPECT_EQ(ReadFileBytes("log.txt"), "0123456789");
  EXPECT_TRUE(AppendToExistingFile("log.txt", "!"));
  EXPECT_EQ(ReadFileBytes("log.txt"), "0123456789!");
}

TEST(NumberText, IndependentOfTheNumericLocale) {
  GermanNumericLocale german;
  ASSERT_TRUE(german.Active());
  EXPECT_EQ(FormatFloat8g(0.5f), "0.5");
  EXPECT_EQ(FormatFloat8g(123456.78f), "123456.78");
  EXPECT_EQ(FormatFloat8g(1e-5f), "9.9999997e-06");
  EXPECT_EQ(FormatDouble17g(1234.1), "1234.0999999999999");
  EXPECT_EQ(FormatDouble17g(0.0), "0");
  // Rounded from the double's exact value, as printf does: 123.45 lies above the half, 0.25 on it.
  EXPECT_EQ(FormatFixed(123.45, 1), "123.5");
  EXPECT_EQ(FormatFixed(0.25, 1), "0.2");
  EXPECT_EQ(FormatFixed(-0.04, 1), "-0.0");
  EXPECT_EQ(FormatFixed(2.5, 0), "2");
  EXPECT_EQ(FormatFixed(1e20, 1), "100000000000000000000.0");
  EXPECT_EQ(FormatFixed(-1.797e308, 0).size(), 310u);
  EXPECT_EQ(ParseLeadingReal("2.5"), 2.5);
  EXPECT_EQ(ParseLeadingReal(" -3.25e2xyz"), -325.0);
  EXPECT_EQ(ParseLeadingReal("abc"), std::nullopt);
  EXPECT_EQ(ParseLeadingReal("1e999"), std::nullopt);
  EXPECT_EQ(ParseLeadingReal("nan"), std::nullopt);
  EXPECT_EQ(ParseLeadingInteger("65620"), 65620);
  EXPECT_EQ(ParseLeadingInteger(" -12abc"), -12);
  EXPECT_EQ(ParseLeadingInteger("+7"), 7);
  EXPECT_EQ(ParseLeadingInteger("x1"), std::nullopt);
  EXPECT_EQ(ParseLeadingInteger("99999999999999999999999"), INT64_MAX);
  // A typed field: the number and blanks around it, nothing else.
  EXPECT_EQ(ParseWholeInteger(" 255 "), 255);
  EXPECT_EQ(ParseWholeInteger("-1"), -1);
  EXPECT_EQ(ParseWholeInteger("12abc"), std::nullopt);
  EXPECT_EQ(ParseWholeInteger("1 2"), std::nullopt);
  EXPECT_EQ(ParseWholeInteger(""), std::nullopt);
  EXPECT_EQ(ParseWholeInteger(" - "), std::nullopt);
}

TEST(TextCodec, WindowsBytesBecomeUtf8AndUtf8StaysAsItIs) {
  EXPECT_EQ(TextToUtf8("plain"), "plain");
  EXPECT_EQ(TextToUtf8("85 \xC2\xB0"
                       "F"),
            "85 \xC2\xB0"
            "F");
  EXPECT_EQ(TextToUtf8("85 \xB0"
                       "F"),
            "85 \xC2\xB0"
            "F");
  EXPECT_EQ(TextToUtf8("\x80 \x9F"), "\xE2\x82\xAC \xC5\xB8");
  EXPECT_EQ(TextToUtf8("caf\xE9"), "caf\xC3\xA9");
  // Bytes that are UTF-8 too, read as Windows-1252 when the text they come from is not.
  EXPECT_EQ(Cp1252ToUtf8("\xC2\xB0"), "\xC3\x82\xC2\xB0");
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));      // cut short
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x9A\x9A"));
}

}  // namespace
