// The fault history file: its header to the byte, made only where nothing is, made anew by Clear
// History only over a history the user lets the program write, and lines appended only to a file
// that exists, whole even while Clear History runs.

#include "vehicle/faults/DiagnosticsFile.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

const std::string kLine = "ENG SPN   110 16 Engine Coolant Temperature     High Reading      3/ 7/24  9:05";

TEST(DiagnosticsFile, HeaderHasItsThreeBlocksToTheByte) {
  const std::string header = DiagnosticsFile::Header();
  ASSERT_EQ(header.size(), 90u + 79u + 79u);
  EXPECT_EQ(header.substr(0, 90),
            "Diagnostic History File\r\nFeel free to add notes to this file, but do not move or delete.\r\n");
  EXPECT_EQ(header.substr(90, 79), "SRC TPE  ID MD COMPONENT                      MODE             MM/DD/YY HH:MM\r\n");
  EXPECT_EQ(header.substr(169), std::string(77, '=') + "\r\n");
}

// A missing file is made with its header; whatever is there already, the user's notes or
// something that is not a file at all, stays as it is and counts as there. A missing file that
// cannot be made says why.
TEST(DiagnosticsFile, MadeWhenMissingAndLeftAloneOtherwise) {
  TempWorkDir dir;
  {
    WithoutFileOverride asTheUser;
    ASSERT_EQ(::chmod(".", 0555), 0);
    SaveError error;
    EXPECT_FALSE(DiagnosticsFile::CreateIfMissing(&error));
    EXPECT_EQ(error, (SaveError{"DIAGNOSTICS.TXT", "Permission denied"}));
    ASSERT_EQ(::chmod(".", 0755), 0);
  }
  EXPECT_FALSE(std::filesystem::exists("DIAGNOSTICS.TXT"));
  EXPECT_TRUE(DiagnosticsFile::CreateIfMissing());
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), DiagnosticsFile::Header());

  const std::string notes = DiagnosticsFile::Header() + "changed the sensor 3/7/24\r\n";
  WriteFileBytes("DIAGNOSTICS.TXT", notes);
  ::chmod("DIAGNOSTICS.TXT", 0444);
  EXPECT_TRUE(DiagnosticsFile::CreateIfMissing());
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), notes);

  std::filesystem::remove("DIAGNOSTICS.TXT");
  std::filesystem::create_directory("DIAGNOSTICS.TXT");
  EXPECT_TRUE(DiagnosticsFile::CreateIfMissing());
  EXPECT_TRUE(std::filesystem::is_directory("DIAGNOSTICS.TXT"));
}

TEST(DiagnosticsFile, ClearHistoryLeavesTheHeaderAloneWhereItMay) {
  TempWorkDir dir;
  // Missing: made.
  EXPECT_TRUE(DiagnosticsFile::CreateAnew());
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), DiagnosticsFile::Header());
  // Lines and notes go.
  WriteFileBytes("DIAGNOSTICS.TXT", DiagnosticsFile::Header() + kLine + "\r\nnew sensor\r\n");
  EXPECT_TRUE(DiagnosticsFile::CreateAnew());
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), DiagnosticsFile::Header());
  // A history made read-only stays as it is.
  const std::string kept = DiagnosticsFile::Header() + kLine + "\r\n";
  WriteFileBytes("DIAGNOSTICS.TXT", kept);
  ::chmod("DIAGNOSTICS.TXT", 0444);
  {
    WithoutFileOverride asTheUser;
    SaveError error;
    EXPECT_FALSE(DiagnosticsFile::CreateAnew(&error));
    EXPECT_EQ(error, (SaveError{"DIAGNOSTICS.TXT", "Permission denied"}));
    EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), kept);
  }
  std::filesystem::remove("DIAGNOSTICS.TXT");
  std::filesystem::create_directory("DIAGNOSTICS.TXT");
  SaveError error;
  EXPECT_FALSE(DiagnosticsFile::CreateAnew(&error));
  EXPECT_EQ(error, (SaveError{"DIAGNOSTICS.TXT", "it is not a file"}));
  EXPECT_TRUE(std::filesystem::is_directory("DIAGNOSTICS.TXT"));
}

// A missing file is the history the user deleted; anything else of the name that takes no line
// refuses it, and says why.
TEST(DiagnosticsFile, LinesGoOnlyIntoAnExistingFile) {
  using Append = DiagnosticsFile::Append;
  TempWorkDir dir;
  SaveError error;
  EXPECT_EQ(DiagnosticsFile::AppendLine(kLine, &error), Append::Missing);
  EXPECT_FALSE(std::filesystem::exists("DIAGNOSTICS.TXT"));

  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  WriteFileBytes("DIAGNOSTICS.TXT", DiagnosticsFile::Header() + "my note, no line end");
  EXPECT_EQ(DiagnosticsFile::AppendLine(kLine), Append::Written);
  EXPECT_EQ(ReadFileBytes("DIAGNOSTICS.TXT"), DiagnosticsFile::Header() + "my note, no line end" + kLine + "\r\n");

  std::filesystem::remove("DIAGNOSTICS.TXT");
  EXPECT_EQ(DiagnosticsFile::AppendLine(kLine), Append::Missing);
  EXPECT_FALSE(std::filesystem::exists("DIAGNOSTICS.TXT"));

  std::filesystem::create_symlink("/dev/null", "DIAGNOSTICS.TXT");
  EXPECT_EQ(DiagnosticsFile::AppendLine(kLine, &error), Append::Refused);
  EXPECT_EQ(error, SaveError::FromErrno("DIAGNOSTICS.TXT", EINVAL)) << "not a regular file";
  std::filesystem::remove("DIAGNOSTICS.TXT");
  std::filesystem::create_symlink("nowhere", "DIAGNOSTICS.TXT");
  EXPECT_EQ(DiagnosticsFile::AppendLine(kLine, &error), Append::Refused);
  EXPECT_EQ(error, SaveError::FromErrno("DIAGNOSTICS.TXT", ENOENT)) << "a link that leads nowhere";
  EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

// The reader thread appends while the user clears the history again and again: the file is
// always the header and whole lines.
TEST(DiagnosticsFile, ClearHistoryAndAppendsNeverInterleave) {
  TempWorkDir dir;
  ASSERT_TRUE(DiagnosticsFile::CreateIfMissing());
  std::thread reader([] {
    for (int i = 0; i < 300; ++i) DiagnosticsFile::AppendLine(kLine);
  });
  for (int i = 0; i < 30; ++i) DiagnosticsFile::CreateAnew();
  reader.join();
  const std::string bytes = ReadFileBytes("DIAGNOSTICS.TXT");
  const std::string header = DiagnosticsFile::Header();
  ASSERT_EQ(bytes.substr(0, header.size()), header);
  const size_t lines = (bytes.size() - header.size()) / (kLine.size() + 2);
  std::string expected = header;
  for (size_t i = 0; i < lines; ++i) expected += kLine + "\r\n";
  EXPECT_EQ(bytes, expected);
}

}  // namespace
