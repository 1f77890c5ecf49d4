// Saves handed to the saver thread: written with their copy, the newest contents winning and
// never going back, contents already on the disk not written again, and nothing handed over lost
// at the end.

#include "platform/BackgroundSaver.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "tests/support/TempWorkDir.h"

namespace {

// Which file a path names now; none when it is missing.
std::optional<ino_t> InodeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_ino;
}

std::string Contents(long n) { return "<Step>" + std::to_string(n) + "</Step>\n"; }

// The step a file holds; -1 when it is missing or not whole.
long StepIn(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (...) {
    return -1;
  }
  if (!bytes.starts_with("<Step>") || !bytes.ends_with("</Step>\n")) return -1;
  return std::stol(bytes.substr(6));
}

TEST(BackgroundSaver, WritesTheFileAndItsCopy) {
  TempWorkDir dir;
  BackgroundSaver saver;
  saver.Save("a.xml", "first");
  saver.Save("b.xml", "other");
  saver.Save("a.xml", "second");
  saver.Flush();
  EXPECT_EQ(ReadFileBytes("a.xml"), "second");
  EXPECT_EQ(ReadFileBytes("backup/a.xml"), "second");
  EXPECT_EQ(ReadFileBytes("b.xml"), "other");
  EXPECT_EQ(ReadFileBytes("backup/b.xml"), "other");
}

// One thread hands over ever newer contents as fast as it can while another reads both files:
// every read finds a whole file no older than the one before, and at the end both hold the last.
TEST(BackgroundSaver, TheNewestWinsAndNothingGoesBack) {
  TempWorkDir dir;
  BackgroundSaver saver;
  saver.Save("m.xml", Contents(0));
  saver.Flush();
  constexpr long kLast = 20000;
  std::atomic<bool> handing{true};
  std::atomic<bool> sound{true};
  std::thread reader([&] {
    long seenFile = 0, seenCopy = 0;
    while (handing.load()) {
      const long file = StepIn("m.xml");
      const long copy = StepIn("backup/m.xml");
      if (file < seenFile || copy < seenCopy) sound = false;
      seenFile = std::max(seenFile, file);
      seenCopy = std::max(seenCopy, copy);
    }
  });
  for (long n = 1; n <= kLast; ++n) saver.Save("m.xml", Contents(n));
  saver.Flush();
  handing = false;
  reader.join();
  EXPECT_TRUE(sound) << "a read found a file that was not whole or older than one read before";
  EXPECT_EQ(StepIn("m.xml"), kLast);
  EXPECT_EQ(StepIn("backup/m.xml"), kLast);
}

// Contents handed over again are written only when they differ from the last written, or when
// the file or its copy is no longer the one the saver left.
TEST(BackgroundSaver, WritesTheSameContentsAgainOnlyWhenTheFilesChanged) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    std::string again;
    bool written;
  };
  const Case cases[] = {
      {"nothing happened", [] {}, "meters", false},
      {"other contents", [] {}, "meters 2", true},
      {"the file was removed", [] { std::filesystem::remove("o.xml"); }, "meters", true},
      {"the copy was removed", [] { std::filesystem::remove("backup/o.xml"); }, "meters", true},
      {"the file was replaced", [] { WriteFileBytes("o.xml", "someone else's"); }, "meters", true},
      {"the file's time was changed",
       [] {
         const timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
         ::utimensat(AT_FDCWD, "o.xml", times, 0);
       },
       "meters", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    BackgroundSaver saver;
    saver.Save("o.xml", "meters");
    saver.Flush();
    c.meanwhile();
    const auto file = InodeOf("o.xml");
    const auto copy = InodeOf("backup/o.xml");
    saver.Save("o.xml", c.again);
    saver.Flush();
    EXPECT_EQ(InodeOf("o.xml") != file, c.written);
    EXPECT_EQ(InodeOf("backup/o.xml") != copy, c.written);
    EXPECT_EQ(ReadFileBytes("o.xml"), c.again);
    EXPECT_EQ(ReadFileBytes("backup/o.xml"), c.again);
  }
}

// A save that failed is tried again with the same contents.
TEST(BackgroundSaver, AFailedSaveIsTriedAgain) {
  TempWorkDir dir;
  WriteFileBytes("backup", "a file where the folder belongs");
  BackgroundSaver saver;
  saver.Save("o.xml", "meters");
  saver.Flush();
  EXPECT_EQ(ReadFileBytes("o.xml"), "meters");
  std::filesystem::remove("backup");
  saver.Save("o.xml", "meters");
  saver.Flush();
  EXPECT_EQ(ReadFileBytes("backup/o.xml"), "meters");
}

// A caller that saves on every tick hears of a failure once: the same file failing for the same
// reason is taken once, another reason or the copy is taken, and after a save that succeeded the
// next failure is taken again.
TEST(BackgroundSaver, AFailureIsTakenOncePerKind) {
  TempWorkDir dir;
  BackgroundSaver saver;
  const auto saveAndTake = [&saver](const std::string& bytes) {
    saver.Save("o.xml", bytes);
    saver.Flush();
    return saver.TakeFailures();
  };
  const SaveError fileIsAFolder{"o.xml", "Is a directory"};
  const SaveError copyHasNoFolder{"backup/o.xml", "Not a directory"};

  MakeFolder("o.xml");
  WriteFileBytes("o.xml/keep", "x");
  EXPECT_EQ(saveAndTake("1"), std::vector<SaveError>{fileIsAFolder});
  EXPECT_TRUE(saveAndTake("2").empty()) << "the same failure again";
  EXPECT_TRUE(saveAndTake("2").empty());

  std::filesystem::remove_all("o.xml");
  std::filesystem::remove_all("backup");
  WriteFileBytes("backup", "a file where the folder belongs");
  EXPECT_EQ(saveAndTake("3"), std::vector<SaveError>{copyHasNoFolder});
  EXPECT_EQ(ReadFileBytes("o.xml"), "3");
  EXPECT_TRUE(saveAndTake("4").empty());

  std::filesystem::remove("backup");
  EXPECT_TRUE(saveAndTake("5").empty());
  EXPECT_EQ(ReadFileBytes("backup/o.xml"), "5");
  std::filesystem::remove_all("backup");
  WriteFileBytes("backup", "in the way again");
  EXPECT_EQ(saveAndTake("6"), std::vector<SaveError>{copyHasNoFolder}) << "said again after a success";
}

// What waits is written by Finish and by the end of the object; a save after Finish is written
// before it returns.
TEST(BackgroundSaver, NothingHandedOverIsLostAtTheEnd) {
  TempWorkDir dir;
  {
    BackgroundSaver saver;
    for (long n = 0; n <= 500; ++n) saver.Save("end.xml", Contents(n));
  }
  EXPECT_EQ(StepIn("end.xml"), 500);
  EXPECT_EQ(StepIn("backup/end.xml"), 500);

  BackgroundSaver saver;
  for (long n = 501; n <= 1000; ++n) saver.Save("end.xml", Contents(n));
  saver.Finish();
  EXPECT_EQ(StepIn("end.xml"), 1000);
  saver.Save("end.xml", Contents(1001));
  EXPECT_EQ(StepIn("end.xml"), 1001);
  EXPECT_EQ(StepIn("backup/end.xml"), 1001);
  saver.Flush();
  saver.Finish();
}

// Threads that hand over, flush and finish at once: every file ends with its thread's last
// contents.
TEST(BackgroundSaver, ManyThreadsAtOnce) {
  TempWorkDir dir;
  BackgroundSaver saver;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&saver, t] {
      const std::string path = "t" + std::to_string(t) + ".xml";
      for (long n = 0; n <= 300; ++n) {
        saver.Save(path, Contents(n));
        if (n % 100 == 0) saver.Flush();
      }
      if (t == 0) saver.Finish();
    });
  }
  for (std::thread& thread : threads) thread.join();
  saver.Flush();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(StepIn("t" + std::to_string(t) + ".xml"), 300);
    EXPECT_EQ(StepIn("backup/t" + std::to_string(t) + ".xml"), 300);
  }
}

}  // namespace
