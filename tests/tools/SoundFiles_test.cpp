// Sound files: names written on Windows found here, the kind told by the extension in any case,
// and the wave files that may go to the audio decoder (whole, plain and of a sensible size).

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "tests/support/TempWorkDir.h"
#include "tools/SoundFileName.h"
#include "tools/WaveFileInfo.h"

namespace {

// The kind comes from the last extension of the last path part, in any letter case:
// "folder.wav\noextension" is Other because the .wav belongs to a folder, and a bare "wav" has no
// extension. The shown name is what follows the last slash or backslash, so a trailing separator
// shows "".
TEST(SoundFileName, KindAndDisplayName) {
  struct Case {
    const char* name;
    SoundFileName::Kind kind;
    const char* shown;
  };
  using K = SoundFileName::Kind;
  const Case cases[] = {
      {"ahooga.wav", K::Wave, "ahooga.wav"},
      {"C:\\Program Files\\Tyrna\\HORN.WAV", K::Wave, "HORN.WAV"},
      {"/home/driver/sounds/bell.Mp3", K::Mp3, "bell.Mp3"},
      {"sounds\\mixed/chime.mP3", K::Mp3, "chime.mP3"},
      {"siren.ogg", K::Other, "siren.ogg"},
      {"wav", K::Other, "wav"},
      {"folder.wav\\noextension", K::Other, "noextension"},
      {"archive.wav.zip", K::Other, "archive.wav.zip"},
      {"", K::Other, ""},
      {"ends\\", K::Other, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoundFileName::KindOf(c.name), c.kind) << c.name;
    EXPECT_EQ(SoundFileName::DisplayName(c.name), c.shown) << c.name;
  }
}

TEST(SoundFileName, NamesAreFoundHere) {
  TempWorkDir dir;
  MakeFolder("sounds");
  // A folder literally named "C:" lets a Windows path name something that exists here.
  MakeFolder("C:");
  MakeFolder("C:/kept");
  WriteFileBytes("C:/kept/bell.wav", "x");
  // Resolved names are absolute paths under the work directory.
  const std::string here = dir.Path();
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"ahooga.wav", here + "/ahooga.wav"},
      {"sounds\\horn.wav", here + "/sounds/horn.wav"},
      {"./sounds/../horn.wav", here + "/horn.wav"},
      {"/usr/share/sounds/alarm.wav", "/usr/share/sounds/alarm.wav"},
      {"C:\\Program Files\\Tyrna\\HORN.WAV", here + "/HORN.WAV"},  // the drive is not here: its file name is
      {"d:bell.mp3", here + "/bell.mp3"},
      {"C:\\kept\\bell.wav", here + "/C:/kept/bell.wav"},  // a path that names something here stays
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SoundFileName::Resolve(c.name), c.path) << c.name;
}

// A wave file's bytes, field by field.
struct Wave {
  // Each field can be changed alone to break one thing; the defaults make 1600 bytes of 16-bit
  // mono at 8000 Hz, which is 100 ms.
  std::string riff = "RIFF";
  std::string wave = "WAVE";
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  uint32_t fmtSize = 16;
  // Written only when the format comes first.
  std::string before;  // chunks between the format and the data
  uint32_t dataSize = 1600;
  // Can differ from dataSize, to make a file that is cut short or has bytes left over.
  uint32_t dataHeld = 1600;  // bytes of sound the file holds
  bool dataFirst = false;

  // Writes n little-endian bytes; for example, Le(1600, 4) gives 0x40 0x06 0x00 0x00.
  static std::string Le(uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
    return s;
  }
  // The byte rate and block align are derived as a real file would have them: 8000 × 1 × 16 / 8 =
  // 16000 and 1 × 16 / 8 = 2.
  std::string Bytes() const {
    std::string fmt = "fmt " + Le(fmtSize, 4) + Le(format, 2) + Le(channels, 2) + Le(rate, 4) +
                      Le(rate * channels * bits / 8, 4) + Le(channels * bits / 8, 2) + Le(bits, 2);
    // Pads the format chunk out to fmtSize; a size under 16 still writes the 16 standard bytes
    // while declaring fewer.
    fmt += std::string(fmtSize > 16 ? fmtSize - 16 : 0, '\0');
    const std::string data = "data" + Le(dataSize, 4) + std::string(dataHeld, '\x01');
    // With dataFirst the before chunks are dropped.
    const std::string body = wave + (dataFirst ? data + fmt : fmt + before + data);
    // The RIFF size covers everything after it: 4 + 24 + 8 + 1600 = 1636 by default.
    return riff + Le(static_cast<uint32_t>(body.size()), 4) + body;
  }
};

// The duration is declared data bytes over the byte rate: 1600 / 16000 s = 100 ms, and 8-bit
// stereo at 4000 Hz gives 1600 / 8000 s = 200 ms. Extra bytes after the data don't count, while
// fewer than declared, a part frame (1601 over block align 2) or an unsupported format reject the
// file.
TEST(WaveFileInfo, WhatMayGoToTheDecoder) {
  struct Case {
    const char* name;
    Wave wave;
    std::optional<uint64_t> durationMs;
  };
  // Starts from the default wave and applies one change, so each case differs from the good file
  // in one way.
  const auto with = [](auto change) {
    Wave w;
    change(w);
    return w;
  };
  const Case cases[] = {
      {"16-bit mono, 100 ms", Wave{}, 100},
      {"8-bit stereo", with([](Wave& w) { w.bits = 8, w.channels = 2, w.rate = 4000; }), 200},
      {"32-bit float", with([](Wave& w) { w.format = 3, w.bits = 32, w.dataSize = w.dataHeld = 3200; }), 100},
      {"a list chunk of odd size before the data",
       with([](Wave& w) { w.before = "LIST" + Wave::Le(3, 4) + "abc" + std::string(1, '\0'); }), 100},
      {"a longer format chunk", with([](Wave& w) { w.fmtSize = 18; }), 100},
      {"more bytes after the data", with([](Wave& w) { w.dataHeld = 2000; }), 100},
      {"cut short", with([](Wave& w) { w.dataHeld = 1000; }), std::nullopt},
      {"no sound", with([](Wave& w) { w.dataSize = w.dataHeld = 0; }), std::nullopt},
      {"half a sample frame", with([](Wave& w) { w.dataSize = w.dataHeld = 1601; }), std::nullopt},
      {"data before the format", with([](Wave& w) { w.dataFirst = true; }), std::nullopt},
      {"24-bit", with([](Wave& w) { w.bits = 24, w.dataSize = w.dataHeld = 2400; }), std::nullopt},
      {"extensible format", with([](Wave& w) { w.format = 0xFFFE; }), std::nullopt},
      {"compressed", with([](Wave& w) { w.format = 2; }), std::nullopt},
      {"16-bit float", with([](Wave& w) { w.format = 3; }), std::nullopt},
      {"no channels", with([](Wave& w) { w.channels = 0; }), std::nullopt},
      {"no rate", with([](Wave& w) { w.rate = 0; }), std::nullopt},
      {"odd format size", with([](Wave& w) { w.fmtSize = 17; }), std::nullopt},
      {"format cut short", with([](Wave& w) { w.fmtSize = 14; }), std::nullopt},
      {"big-endian RIFX", with([](Wave& w) { w.riff = "RIFX"; }), std::nullopt},
      {"not a wave", with([](Wave& w) { w.wave = "AVI "; }), std::nullopt},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.wave.Bytes();
    // The second argument is the file's total length; here the whole file is at hand.
    const auto info = WaveFileInfo::Parse(bytes, bytes.size());
    EXPECT_EQ(info ? std::optional<uint64_t>(info->DurationMs()) : std::nullopt, c.durationMs) << c.name;
  }
}

TEST(WaveFileInfo, LengthsAndFiles) {
  const std::string bytes = Wave{}.Bytes();
  // Only the head at hand, the length told.
  EXPECT_TRUE(WaveFileInfo::Parse(bytes.substr(0, 44), bytes.size()));
  // 30 bytes end inside the format chunk.
  EXPECT_FALSE(WaveFileInfo::Parse(bytes.substr(0, 30), bytes.size()));
  // A stated length of 100 cannot hold 44 bytes of head plus 1600 of data.
  EXPECT_FALSE(WaveFileInfo::Parse(bytes, 100)) << "a file shorter than its head";
  Wave huge;
  // Declares more data than the limit, with a file length large enough to hold it, so only the
  // size limit can reject it.
  huge.dataSize = static_cast<uint32_t>(WaveFileInfo::kMaxDataBytes + 2);
  huge.dataHeld = 0;
  EXPECT_FALSE(WaveFileInfo::Parse(huge.Bytes(), 1ull << 32)) << "too large to load";
  EXPECT_FALSE(WaveFileInfo::Parse("", 0));

  TempWorkDir dir;
  // One byte short of its declared data.
  WriteFileBytes("short.wav", bytes.substr(0, bytes.size() - 1));
  // A directory with a wave name must not read as a file.
  MakeFolder("folder.wav");
  EXPECT_FALSE(WaveFileInfo::Read("short.wav"));
  EXPECT_FALSE(WaveFileInfo::Read("folder.wav"));
  EXPECT_FALSE(WaveFileInfo::Read("missing.wav"));
  // The file shipped with the tests for the player.
  const auto beep = WaveFileInfo::Read(std::string(TYRNA_SOURCE_DIR) + "/tests/tools/data/beep.wav");
  ASSERT_TRUE(beep);
  EXPECT_EQ(beep->DurationMs(), 100u);
}

}  // namespace
