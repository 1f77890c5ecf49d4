// Engine files: the curve's 36 numbers little-endian in the file's order, a short file that fills
// only what its bytes reach, a file that cannot be opened, names that try to leave the engines
// folder, files the program may not write, and one publication of the whole curve per load.

#include "app/EngineFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "tests/support/TempWorkDir.h"
#include "vehicle/catalog/EngineCurve.h"
#include "vehicle/catalog/SharedEngineCurve.h"

namespace {

// Bytes 0..n-1 of a file whose value k (in file order) is 0x1000 + 0x0102 * k: the low and high
// byte of every value differ, so a swapped pair or a shifted value shows.
std::string CurveBytes(size_t n) {
  std::string bytes;
  for (size_t k = 0; bytes.size() < n; ++k) {
    const unsigned value = 0x1000u + 0x0102u * static_cast<unsigned>(k);
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
  }
  bytes.resize(n);
  return bytes;
}

uint16_t Expected(size_t k) { return static_cast<uint16_t>(0x1000u + 0x0102u * static_cast<unsigned>(k)); }

// A curve whose every value is 0xEEEE: what a load must leave where the file does not reach.
EngineCurve Marked() {
  EngineCurve curve;
  curve.speed.fill(0xEEEE);
  curve.torque.fill(0xEEEE);
  curve.power.fill(0xEEEE);
  return curve;
}

std::vector<uint16_t> Values(const EngineCurve& curve) {
  std::vector<uint16_t> values(curve.speed.begin(), curve.speed.end());
  values.insert(values.end(), curve.torque.begin(), curve.torque.end());
  values.insert(values.end(), curve.power.begin(), curve.power.end());
  return values;
}

class EngineFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    MakeFolder("engines");
    m_curve.Set(Marked());
  }

  TempWorkDir m_dir;
  SharedEngineCurve m_curve;
};

TEST_F(EngineFileTest, FillsTheCurveAsFarAsTheFileReaches) {
  struct Case {
    size_t size;
    size_t whole;  // values the bytes fill completely
  };
  for (const Case c : {Case{72, 36}, Case{24, 12}, Case{31, 15}, Case{1, 0}, Case{0, 0}, Case{100, 36}}) {
    SCOPED_TRACE(c.size);
    m_curve.Set(Marked());
    WriteFileBytes("engines/Test.eng", CurveBytes(c.size));
    ASSERT_TRUE(EngineFile::Load("engines/", "Test.eng", m_curve));
    const std::vector<uint16_t> values = Values(m_curve.Get());
    for (size_t k = 0; k < values.size(); ++k) {
      if (k < c.whole)
        EXPECT_EQ(values[k], Expected(k)) << k;
      else if (k == c.whole && c.size % 2 == 1)
        EXPECT_EQ(values[k], (0xEE00u | (Expected(k) & 0xFFu))) << "the odd last byte is the low byte";
      else
        EXPECT_EQ(values[k], 0xEEEE) << k;
    }
  }
  // Speeds, torques and horsepowers where the file puts them.
  const EngineCurve curve = m_curve.Get();
  EXPECT_EQ(curve.speed[0], Expected(0));
  EXPECT_EQ(curve.torque[0], Expected(12));
  EXPECT_EQ(curve.power[11], Expected(35));
}

TEST_F(EngineFileTest, WhatCannotBeOpenedChangesNothing) {
  MakeFolder("engines/Folder.eng");
  const uint32_t version = m_curve.GetVersion();
  for (const char* name : {"Missing.eng", "Folder.eng", "", ".", ".."}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EngineFile::Load("engines/", name, m_curve));
  }
  EXPECT_EQ(m_curve.Get(), Marked());
  EXPECT_EQ(m_curve.GetVersion(), version);
}

// A name with folders in it is looked up by its file name in the engines folder only.
TEST_F(EngineFileTest, NamesAreTakenByTheirBaseNameInTheEnginesFolder) {
  WriteFileBytes("Outside.eng", std::string(72, '\x11'));
  WriteFileBytes("engines/Outside.eng", CurveBytes(72));
  for (const char* name :
       {"../Outside.eng", "/tmp/x/../Outside.eng", "C:\\Program Files\\Tyrna\\Outside.eng", "..\\Outside.eng"}) {
    SCOPED_TRACE(name);
    m_curve.Set(Marked());
    ASSERT_TRUE(EngineFile::Load("engines/", name, m_curve));
    EXPECT_EQ(m_curve.Get().speed[0], Expected(0));
  }
  EXPECT_EQ(EngineFile::BaseName("a/b\\c.eng"), "c.eng");
  EXPECT_EQ(EngineFile::BaseName("c.eng"), "c.eng");
  EXPECT_EQ(EngineFile::BaseName("engines/"), "");
}

// Engine files are only read: one the program may not write to still loads. A running program's
// own file cannot be opened for writing by anyone (root included), so it stands for such a file
// whoever runs the test; a file without write permission stands for it when the tester is not root.
TEST_F(EngineFileTest, FilesThatCannotBeWrittenLoad) {
  WriteFileBytes("engines/ReadOnly.eng", CurveBytes(72));
  ASSERT_EQ(::chmod("engines/ReadOnly.eng", 0444), 0);
  ASSERT_TRUE(EngineFile::Load("engines/", "ReadOnly.eng", m_curve));
  EXPECT_EQ(m_curve.Get().power[11], Expected(35));

  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  m_curve.Set(Marked());
  ASSERT_TRUE(EngineFile::Load(self.parent_path().string() + "/", self.filename().string(), m_curve));
  const std::string head = ReadFileBytes(self.string()).substr(0, 2);
  EXPECT_EQ(m_curve.Get().speed[0],
            static_cast<uint16_t>(static_cast<unsigned char>(head[0]) | static_cast<unsigned char>(head[1]) << 8));
}

// One load is one publication of the whole curve: a reader never sees part of a file.
TEST_F(EngineFileTest, ALoadPublishesTheCurveOnce) {
  WriteFileBytes("engines/Test.eng", CurveBytes(72));
  const uint32_t version = m_curve.GetVersion();
  ASSERT_TRUE(EngineFile::Load("engines/", "Test.eng", m_curve));
  EXPECT_EQ(m_curve.GetVersion(), version + 1);
}

}  // namespace
