// Whether the desktop has a program for PDF files, as its opener finds one, in folders of the
// test's own: the caches of installed programs, the user's and the system's lists, the running
// desktop's own list, removals, and entries that are missing, hidden or name a program that is
// not there.

#include "platform/MimeApplications.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/TempWorkDir.h"

namespace {

constexpr const char* kPdf = "application/pdf";

std::string Entry(const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=Reader\nExec=reader %f\n" + extra;
}

class MimeApplicationsTest : public ::testing::Test {
protected:
  MimeApplicationsTest() {
    for (const char* folder : {"home", "config", "etc", "data", "usr", "usr/applications", "data/applications"})
      MakeFolder(m_dir.Path() + "/" + folder);
    m_env.home = m_dir.Path() + "/home";
    m_env.configHome = m_dir.Path() + "/config";
    m_env.configDirs = m_dir.Path() + "/etc";
    m_env.dataHome = m_dir.Path() + "/data";
    m_env.dataDirs = m_dir.Path() + "/usr";
  }
  void Write(const std::string& relative, const std::string& bytes) {
    WriteFileBytes(m_dir.Path() + "/" + relative, bytes);
  }
  std::vector<std::string> Pdf() const { return MimeApplications::For(kPdf, m_env); }

  TempWorkDir m_dir;
  MimeApplications::Environment m_env;
};

TEST_F(MimeApplicationsTest, NothingRegisteredIsNoProgram) {
  EXPECT_TRUE(Pdf().empty());
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n");
  Write("usr/applications/editor.desktop", Entry());
  EXPECT_FALSE(MimeApplications::AnyFor(kPdf, m_env));
  EXPECT_TRUE(MimeApplications::AnyFor("text/plain", m_env));
}

TEST_F(MimeApplicationsTest, AnInstalledReaderInTheCacheCounts) {
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=org.example.Reader.desktop;\n");
  EXPECT_TRUE(Pdf().empty()) << "its entry is not installed";
  Write("usr/applications/org.example.Reader.desktop", Entry());
  EXPECT_EQ(Pdf(), std::vector<std::string>{"org.example.Reader.desktop"});
}

TEST_F(MimeApplicationsTest, EntriesThatCannotRunDoNotCount) {
  Write("usr/applications/mimeinfo.cache",
        "[MIME Cache]\napplication/pdf=hidden.desktop;gone.desktop;sh.desktop;vendor-nested.desktop;\n");
  Write("usr/applications/hidden.desktop", Entry("Hidden=true\n"));
  Write("usr/applications/gone.desktop", Entry("TryExec=/nonexistent/reader\n"));
  Write("usr/applications/sh.desktop", Entry("TryExec=/bin/sh\n"));
  MakeFolder(m_dir.Path() + "/usr/applications/vendor");
  Write("usr/applications/vendor/nested.desktop", Entry());
  EXPECT_EQ(Pdf(), (std::vector<std::string>{"sh.desktop", "vendor-nested.desktop"}));
}

TEST_F(MimeApplicationsTest, ListsComeBeforeTheCacheAndTheUsersBeforeTheSystems) {
  for (const char* id : {"cached.desktop", "system.desktop", "user.desktop", "desk.desktop", "removed.desktop"})
    Write(std::string("usr/applications/") + id, Entry());
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=cached.desktop;removed.desktop;\n");
  Write("etc/mimeapps.list", "[Default Applications]\napplication/pdf=system.desktop\n");
  Write("config/mimeapps.list",
        "[Added Associations]\napplication/pdf=user.desktop;\n[Removed "
        "Associations]\napplication/pdf=removed.desktop;\n");
  m_env.currentDesktop = "Cab:Other";
  Write("config/cab-mimeapps.list", "[Default Applications]\napplication/pdf=desk.desktop;\n");
  EXPECT_EQ(Pdf(), (std::vector<std::string>{"desk.desktop", "user.desktop", "system.desktop", "cached.desktop"}));
}

TEST_F(MimeApplicationsTest, RemovedEverywhereIsNoProgram) {
  Write("usr/applications/reader.desktop", Entry());
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=reader.desktop;\n");
  Write("data/applications/mimeapps.list", "[Removed Associations]\napplication/pdf=reader.desktop;\n");
  EXPECT_TRUE(Pdf().empty());
}

TEST_F(MimeApplicationsTest, UnsetFoldersFollowHome) {
  m_env.configHome.clear();
  m_env.dataHome.clear();
  MakeFolder(m_dir.Path() + "/home/.local");
  MakeFolder(m_dir.Path() + "/home/.local/share");
  MakeFolder(m_dir.Path() + "/home/.local/share/applications");
  Write("home/.local/share/applications/mine.desktop", Entry());
  Write("home/.local/share/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=mine.desktop;\n");
  EXPECT_EQ(Pdf(), std::vector<std::string>{"mine.desktop"});
}

}  // namespace
