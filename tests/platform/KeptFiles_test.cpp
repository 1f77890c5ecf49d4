// Reading the program's files with the size bound, keeping a damaged file aside without ever
// replacing an earlier kept one, keeping an unreadable one from every save, and a file read from
// its copy written back.

#include "platform/KeptFiles.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FileLoad.h"
#include "platform/FileWithCopy.h"
#include "platform/SaveError.h"
#include "platform/WholeFile.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"

namespace {

// Looks at the name itself through symlink_status, so a dangling link counts as present. The
// error_code overload makes any failed lookup count as absent instead of throwing.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// A file of size bytes without writing them (a hole), as a huge file in a file's place.
void MakeSizedFile(const std::string& path, off_t size) {
  // The empty write makes the file exist; truncate then grows it to size with no data written, so
  // kMaxBytes-sized files cost no disk space.
  WriteFileBytes(path, "");
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

TEST(WholeFile, TellsApartWhatStandsUnderAName) {
  TempWorkDir dir;
  WriteFileBytes("small.xml", "<Root/>");
  WriteFileBytes("empty.xml", "");
  MakeFolder("folder.xml");
  ASSERT_EQ(::mkfifo("pipe.xml", 0644), 0);
  WriteFileBytes("locked.xml", "<Root/>");
  ASSERT_EQ(::chmod("locked.xml", 0), 0);
  // largest.xml sits exactly on kMaxBytes and reads, while huge.xml is one byte more and is
  // TooBig, so the bound includes kMaxBytes itself.
  MakeSizedFile("largest.xml", static_cast<off_t>(WholeFile::kMaxBytes));
  MakeSizedFile("huge.xml", static_cast<off_t>(WholeFile::kMaxBytes) + 1);
  // The link points at a name that does not exist, and the table expects Missing for it, not
  // Unreadable.
  ASSERT_EQ(::symlink("nowhere.xml", "dangling.xml"), 0);
  // error is the errno the read is expected to report, 0 where none; bytes is the size of what
  // comes back.
  const struct Case {
    const char* path;
    WholeFile::State state;
    int error;
    size_t bytes;
  } cases[] = {
      {"small.xml", WholeFile::State::Read, 0, 7},
      {"empty.xml", WholeFile::State::Read, 0, 0},
      {"largest.xml", WholeFile::State::Read, 0, WholeFile::kMaxBytes},
      {"missing.xml", WholeFile::State::Missing, 0, 0},
      {"dangling.xml", WholeFile::State::Missing, 0, 0},
      {"no-folder/a.xml", WholeFile::State::Missing, 0, 0},
      {"", WholeFile::State::Missing, 0, 0},
      {"folder.xml", WholeFile::State::Unreadable, EISDIR, 0},
      {"pipe.xml", WholeFile::State::Unreadable, ENODEV, 0},
      {"locked.xml", WholeFile::State::Unreadable, EACCES, 0},
      {"huge.xml", WholeFile::State::TooBig, 0, 0},
  };
  // Built after every file above is made, and alive for each read in the loop.
  const WithoutFileOverride asAUser;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const WholeFile file = WholeFile::Read(c.path);
    EXPECT_EQ(file.GetState(), c.state);
    EXPECT_EQ(file.Error(), c.error);
    EXPECT_EQ(file.Bytes().size(), c.bytes);
    // Only Unreadable and TooBig carry a reason text; a missing file is not a failure with a
    // message.
    EXPECT_EQ(file.Reason().empty(), c.state == WholeFile::State::Read || c.state == WholeFile::State::Missing);
    // Read by its end, nothing is too big.
    const WholeFile probe = WholeFile::ReadEnd(c.path, 0);
    EXPECT_EQ(probe.GetState(), c.state == WholeFile::State::TooBig ? WholeFile::State::Read : c.state);
    EXPECT_EQ(probe.Error(), c.error);
    EXPECT_TRUE(probe.Bytes().empty());
  }
  EXPECT_EQ(WholeFile::Read("small.xml").Bytes(), "<Root/>");
  // The reason is "cannot be read: " followed by the errno text, here for EACCES.
  EXPECT_EQ(WholeFile::Read("locked.xml").Reason(), "cannot be read: Permission denied");
}

// A file read by its end: the last bytes up to the bound, and how many came before them.
TEST(WholeFile, ReadsTheEndOfAFileUpToABound) {
  TempWorkDir dir;
  WriteFileBytes("log.txt", "first\nsecond\nthird\n");
  const struct Case {
    size_t maxBytes;
    const char* bytes;
    size_t leftOut;
  } cases[] = {
      {100, "first\nsecond\nthird\n", 0}, {19, "first\nsecond\nthird\n", 0}, {8, "d\nthird\n", 11}, {0, "", 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxBytes);
    const WholeFile file = WholeFile::ReadEnd("log.txt", c.maxBytes);
    EXPECT_EQ(file.GetState(), WholeFile::State::Read);
    EXPECT_EQ(file.Bytes(), c.bytes);
    EXPECT_EQ(file.LeftOut(), c.leftOut);
  }
  // A whole read leaves nothing out.
  EXPECT_EQ(WholeFile::Read("log.txt").LeftOut(), 0u);

  // Far beyond the program's bound: its last part, not refused.
  MakeSizedFile("weeks.txt", static_cast<off_t>(WholeFile::kMaxBytes) * 3 + 5);
  const WholeFile weeks = WholeFile::ReadEnd("weeks.txt", WholeFile::kMaxBytes);
  EXPECT_EQ(weeks.GetState(), WholeFile::State::Read);
  EXPECT_EQ(weeks.Bytes().size(), WholeFile::kMaxBytes);
  // The file holds 3 * kMaxBytes + 5 bytes, and kMaxBytes of them are kept, so 2 * kMaxBytes + 5
  // come before.
  EXPECT_EQ(weeks.LeftOut(), WholeFile::kMaxBytes * 2 + 5);

  // A reader told to stop reads no further.
  const std::atomic<bool> stop{true};
  // The flag is already set before the call, so no bytes are read at all.
  EXPECT_TRUE(WholeFile::ReadEnd("weeks.txt", WholeFile::kMaxBytes, &stop).Bytes().empty());
}

// MoveAside takes the first free name in the order .bad, .bad.1, .bad.2 and so on. Here .bad is a
// file and .bad.1 a folder, so the two damages land in .bad.2 and .bad.3 and the earlier one is
// kept as it was.
TEST(KeptFiles, ADamagedFileNeverReplacesAnEarlierKeptOne) {
  TempWorkDir dir;
  WriteFileBytes("Settings.xml.bad", "first damage");
  MakeFolder("Settings.xml.bad.1");  // whatever takes a name, it is passed over
  for (const char* damage : {"second damage", "third damage"}) {
    WriteFileBytes("Settings.xml", damage);
    const std::string kept = KeptFiles::MoveAside("Settings.xml");
    EXPECT_EQ(ReadFileBytes(kept), damage);
    EXPECT_FALSE(Exists("Settings.xml"));
  }
  EXPECT_EQ(ReadFileBytes("Settings.xml.bad"), "first damage");
  EXPECT_EQ(ReadFileBytes("Settings.xml.bad.2"), "second damage");
  EXPECT_EQ(ReadFileBytes("Settings.xml.bad.3"), "third damage");

  // Relative paths keep their folder; nothing there, or no regular file, is not moved.
  MakeFolder("backup");
  WriteFileBytes("backup/Settings.xml", "copy damage");
  // The kept name stays in the file's own folder, and .bad is still free there.
  EXPECT_EQ(KeptFiles::MoveAside("backup/Settings.xml"), "backup/Settings.xml.bad");
  // Settings.xml was moved away by the loop above, so there is nothing to move and the result is
  // empty.
  EXPECT_EQ(KeptFiles::MoveAside("Settings.xml"), "");
  MakeFolder("AlarmData.xml");
  // A folder under the name is not moved: the result is empty and the folder stays.
  EXPECT_EQ(KeptFiles::MoveAside("AlarmData.xml"), "");
  EXPECT_TRUE(std::filesystem::is_directory("AlarmData.xml"));
}

// Every name taken: the file stays where it is, kept from saves, and both the load and a save
// refused for it say why (not the text of an errno that never happened).
TEST(KeptFiles, WhenEveryNameIsTakenTheFileStaysWhereItIs) {
  TempWorkDir dir;
  WriteFileBytes("a.tyr.bad", "");
  // Fills .bad and every numbered name from 1 to kMaxNumberedNames, so MoveAside finds no free
  // name.
  for (int n = 1; n <= KeptFiles::kMaxNumberedNames; ++n) WriteFileBytes("a.tyr.bad." + std::to_string(n), "");
  WriteFileBytes("a.tyr", "damage");
  int error = 0;
  // With no free name, the result is empty, EEXIST is reported, and the damaged file stays in
  // place.
  EXPECT_EQ(KeptFiles::MoveAside("a.tyr", &error), "");
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(ReadFileBytes("a.tyr"), "damage");

  // The loader rejects any bytes, so the file fails to load and Settle has to try to keep it
  // aside.
  FileLoad load("a.tyr", FileLoad::Role::File, [](std::string_view, FileLoad::Role) { return false; });
  EXPECT_EQ(load.Settle(),
            "\nThe file that failed (a.tyr) could not be kept aside: a.tyr.bad and a.tyr.bad.1 to .bad.999 are all "
            "taken. It is left as it is, and the changes made now will not be saved.");
  SaveError saveError;
  // The file that could not be moved is refused by a later save too, and the reason names all the
  // taken names.
  EXPECT_FALSE(SaveWithBackup("a.tyr", "new", &saveError));
  EXPECT_EQ(saveError.Text(),
            "a.tyr could not be saved: it is damaged and cannot be kept aside: a.tyr.bad and a.tyr.bad.1 to "
            "a.tyr.bad.999 are all taken.");
  EXPECT_EQ(ReadFileBytes("a.tyr"), "damage");
  // Ends the keep that the failed load left on a.tyr.
  KeptFiles::Release("a.tyr");
}

// KeepInPlace marks a file with the errno to report; until Release, every save that would write it
// or, for a kept copy, its file fails with that errno and writes nothing.
TEST(KeptFiles, AFileKeptInPlaceIsWrittenByNoSaveUntilReleased) {
  TempWorkDir dir;
  MakeFolder("backup");
  for (const char* name : {"Settings.xml", "backup/Settings.xml", "ParamData.xml", "backup/ParamData.xml"})
    WriteFileBytes(name, "user's");
  // The same file under another spelling of its path is the same file.
  KeptFiles::KeepInPlace("./Settings.xml", EACCES);
  KeptFiles::KeepInPlace("backup//ParamData.xml", EFBIG);
  int error = 0;
  // An absolute spelling matches the "./Settings.xml" given above, and the errno recorded with the
  // keep comes back.
  EXPECT_TRUE(KeptFiles::IsKeptInPlace(dir.Path() + "/Settings.xml", &error));
  EXPECT_EQ(error, EACCES);

  SaveError saveError;
  EXPECT_FALSE(WriteFileAtomically("Settings.xml", "new", &saveError));
  EXPECT_EQ(saveError, SaveError::FromErrno("Settings.xml", EACCES));
  saveError = {};
  EXPECT_FALSE(SaveWithBackup("Settings.xml", "new", &saveError));
  EXPECT_EQ(saveError, SaveError::FromErrno("Settings.xml", EACCES));
  saveError = {};
  EXPECT_FALSE(SaveBothOrNeither("ParamData.xml", "new", &saveError));
  // ParamData.xml itself is not kept, but its copy is, so the both-or-neither save is refused and
  // names the copy with the copy's errno.
  EXPECT_EQ(saveError, SaveError::FromErrno("backup/ParamData.xml", EFBIG)) << "the copy is kept";
  for (const char* name : {"Settings.xml", "backup/Settings.xml", "ParamData.xml", "backup/ParamData.xml"})
    EXPECT_EQ(ReadFileBytes(name), "user's") << name << ": neither a kept file nor, with it, its copy";

  // Release takes the same spellings as the saves; after it, saves of both files succeed and the
  // copy is written.
  KeptFiles::Release("Settings.xml");
  KeptFiles::Release("backup/ParamData.xml");
  EXPECT_FALSE(KeptFiles::IsKeptInPlace("Settings.xml"));
  EXPECT_TRUE(SaveWithBackup("Settings.xml", "new"));
  EXPECT_TRUE(SaveBothOrNeither("ParamData.xml", "new"));
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml"), "new");
}

// Accepts what starts with "good".
bool Good(std::string_view bytes, FileLoad::Role) { return bytes.starts_with("good"); }

// The file and its copy as a loader finds them, and what Settle makes of them.
TEST(FileWithCopy, WhatFailedIsKeptAndACopyThatLoadedIsWrittenBack) {
  // kUnreadable is damaged bytes with mode 0, and kTooBig is a file one byte over kMaxBytes.
  enum Kind { kMissing, kGood, kDamaged, kUnreadable, kTooBig };
  const struct Case {
    const char* name;
    Kind file, copy;
    FileWithCopy::Source source;
    const char* fileAfter;  // the file's bytes after Settle; nullptr: not there
    const char* fileNote;
    const char* copyNote;
  } cases[] = {
      {"good file", kGood, kDamaged, FileWithCopy::Source::File, "good file", "", ""},
      {"missing file, good copy", kMissing, kGood, FileWithCopy::Source::Copy, "good copy",
       "\nThe copy in backup/ has been written back as Settings.xml.", ""},
      {"damaged file, good copy", kDamaged, kGood, FileWithCopy::Source::Copy, "good copy",
       "\nThe file that failed has been kept as Settings.xml.bad.1.\n"
       "The copy in backup/ has been written back as Settings.xml.",
       ""},
      {"damaged file and copy", kDamaged, kDamaged, FileWithCopy::Source::None, nullptr,
       "\nThe file that failed has been kept as Settings.xml.bad.1.",
       "\nThe copy that failed has been kept as backup/Settings.xml.bad."},
      {"unreadable file, good copy", kUnreadable, kGood, FileWithCopy::Source::Copy, "damaged file",
       "\nSettings.xml cannot be read: Permission denied. It is left as it is, and the changes made now will not be "
       "saved.",
       ""},
      {"file too big, unreadable copy", kTooBig, kUnreadable, FileWithCopy::Source::None, "",
       "\nSettings.xml is larger than 16 MB, far larger than any file of Tyrna's, and was not read. It is left as it "
       "is, and the changes made now will not be saved.",
       "\nbackup/Settings.xml cannot be read: Permission denied. It is left as it is and will not be written over."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    MakeFolder("backup");
    // An earlier kept file takes .bad, so a damaged Settings.xml is kept as .bad.1, as the notes
    // expect; the copy's folder has no earlier one, so it gets backup/Settings.xml.bad.
    WriteFileBytes("Settings.xml.bad", "earlier damage");
    const auto make = [](const std::string& path, Kind kind, const char* what) {
      switch (kind) {
        case kMissing:
          break;
        case kGood:
          WriteFileBytes(path, std::string("good ") + what);
          break;
        case kDamaged:
        case kUnreadable:
          WriteFileBytes(path, std::string("damaged ") + what);
          if (kind == kUnreadable) {
            ASSERT_EQ(::chmod(path.c_str(), 0), 0);
          }
          break;
        case kTooBig:
          MakeSizedFile(path, static_cast<off_t>(WholeFile::kMaxBytes) + 1);
          break;
      }
    };
    make("Settings.xml", c.file, "file");
    make("backup/Settings.xml", c.copy, "copy");
    // Made after the files and their modes are set.
    const WithoutFileOverride asAUser;
    FileWithCopy file("Settings.xml", Good);
    EXPECT_EQ(file.GetSource(), c.source);
    const FileWithCopy::Notes notes = file.Settle();
    EXPECT_EQ(notes.file, c.fileNote);
    EXPECT_EQ(notes.copy, c.copyNote);
    // Settle gives its notes once; a second call returns an empty file note.
    EXPECT_TRUE(file.Settle().file.empty()) << "once";
    if (c.fileAfter) {
      ASSERT_TRUE(Exists("Settings.xml"));
      // The bytes of a mode-0 or oversized file are not compared, only that it is still there.
      if (c.file != kUnreadable && c.file != kTooBig) {
        EXPECT_EQ(ReadFileBytes("Settings.xml"), c.fileAfter);
      }
    } else {
      EXPECT_FALSE(Exists("Settings.xml"));
    }
    EXPECT_EQ(ReadFileBytes("Settings.xml.bad"), "earlier damage");
    // A file that could not be read is written by no save, nor is its copy.
    const bool bKept = c.file == kUnreadable || c.file == kTooBig;
    EXPECT_EQ(file.File().KeptInPlace(), bKept);
    EXPECT_EQ(SaveWithBackup("Settings.xml", "saved"), !bKept && c.copy != kUnreadable);
    // Both keeps end here so that the next case starts with none.
    KeptFiles::Release("Settings.xml");
    KeptFiles::Release("backup/Settings.xml");
  }
}

TEST(FileWithCopy, ALoaderThatStopsWhenNothingLoadsLeavesTheDamagedFilesAsTheyAre) {
  TempWorkDir dir;
  MakeFolder("backup");
  WriteFileBytes("ParamData.xml", "damaged");
  WriteFileBytes("backup/ParamData.xml", "damaged copy");
  FileWithCopy file("ParamData.xml", Good);
  // Settle(false) on a file and copy that both fail writes no notes and moves nothing, and
  // ChangedFiles reports no change.
  const FileWithCopy::Notes notes = file.Settle(false);
  EXPECT_TRUE(notes.file.empty());
  EXPECT_TRUE(notes.copy.empty());
  EXPECT_EQ(ReadFileBytes("ParamData.xml"), "damaged");
  EXPECT_EQ(ReadFileBytes("backup/ParamData.xml"), "damaged copy");
  EXPECT_FALSE(file.ChangedFiles());
}

}  // namespace
