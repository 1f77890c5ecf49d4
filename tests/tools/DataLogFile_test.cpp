// The data logger's file as start-up makes it for automatic logging: its first two lines, and
// what it may create when the name comes from a settings file.

#include "tools/DataLogFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "tests/support/TempWorkDir.h"
#include "tools/VDataLog.h"
#include "vehicle/catalog/VParameterList.h"

namespace {

class DataLogFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_parameterList.RemoveAll();
    for (const auto& [pid, abbreviation] : {std::pair<uint16_t, const char*>{84, "SPEED"}, {190, "RPM"}}) {
      auto p = std::make_unique<VParameter>();
      p->m_wPid = pid;
      p->m_strAbbreviation = abbreviation;
      g_parameterList.AddTail(std::move(p));
    }
  }
  void TearDown() override { g_parameterList.RemoveAll(); }

  TempWorkDir m_dir;
  VDataLog m_log;
};

TEST_F(DataLogFileTest, HeaderNamesEachLoggedParameterInOrder) {
  EXPECT_EQ(DataLogFile::Header(m_log), "Log File\r\n\"Hr\",\"Min\",\"Sec\",\r\n");
  m_log.m_nPidCount = 3;
  m_log.m_wPids[0] = 190;
  m_log.m_wPids[1] = 999;  // not in the catalogue
  m_log.m_wPids[2] = 84;
  EXPECT_EQ(DataLogFile::Header(m_log), "Log File\r\n\"Hr\",\"Min\",\"Sec\",\"RPM\",\"999\",\"SPEED\",\r\n");
  // A count beyond what the logger may hold names only the numbers it may hold.
  m_log.m_nPidCount = 5000;
  const std::string header = DataLogFile::Header(m_log);
  size_t fields = 0;
  for (size_t at = header.find("\","); at != std::string::npos; at = header.find("\",", at + 1)) ++fields;
  EXPECT_EQ(fields, 3u + VDataLog::kMaxPidCount);
}

TEST_F(DataLogFileTest, OnlyNewTextFilesAreCreated) {
  MakeFolder("logs");
  WriteFileBytes("kept.txt", "Log File\r\nrows\r\n");
  struct Case {
    std::string name;
    bool created;
  };
  const Case cases[] = {
      {"trip.txt", true}, {"logs/Week.TXT", true}, {"kept.txt", false}, {"Settings.xml", false},  {"trip", false},
      {".txt", false},    {"logs/.txt", false},    {"", false},         {"missing/a.txt", false}, {"logs", false},
  };
  for (const Case& c : cases) {
    m_log.m_strFileName = c.name;
    EXPECT_EQ(DataLogFile::CreateIfMissing(m_log), c.created) << c.name;
  }
  EXPECT_EQ(ReadFileBytes("trip.txt"), DataLogFile::Header(m_log));
  EXPECT_EQ(ReadFileBytes("kept.txt"), "Log File\r\nrows\r\n");
  EXPECT_FALSE(std::filesystem::exists("Settings.xml"));
  EXPECT_FALSE(std::filesystem::exists("trip"));
}

}  // namespace
