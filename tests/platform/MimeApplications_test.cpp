// Whether the desktop has a program that shows a kind of file, as its opener finds and starts one,
// in folders of the test's own: the caches of installed programs, the user's and the system's
// lists, the running desktop's own list, defaults before associations, removals, entries that are
// missing, hidden, not applications or name a program that is not there; and the opener's first
// choice deciding, a program that runs in a terminal counting only where a terminal is installed.

#include "platform/MimeApplications.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "tests/support/TempWorkDir.h"

namespace {

constexpr const char* kPdf = "application/pdf";
constexpr const char* kText = "text/plain";

// A desktop entry whose program, "reader", is installed (the fixture puts it on the path).
std::string Entry(const std::string& extra = "") {
  return "[Desktop Entry]\nType=Application\nName=Reader\nExec=reader %f\n" + extra;
}

// An executable file of that name in folder.
void InstallProgram(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  WriteFileBytes(path, "#!/bin/sh\n");
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

class MimeApplicationsTest : public ::testing::Test {
protected:
  MimeApplicationsTest() {
    for (const char* folder : {"home", "config", "etc", "data", "usr", "usr/applications", "data/applications", "bin"})
      MakeFolder(m_dir.Path() + "/" + folder);
    m_env.home = m_dir.Path() + "/home";
    m_env.configHome = m_dir.Path() + "/config";
    m_env.configDirs = m_dir.Path() + "/etc";
    m_env.dataHome = m_dir.Path() + "/data";
    m_env.dataDirs = m_dir.Path() + "/usr";
    m_env.path = m_dir.Path() + "/bin";
    Install("reader");
  }
  void Write(const std::string& relative, const std::string& bytes) {
    WriteFileBytes(m_dir.Path() + "/" + relative, bytes);
  }
  // A program on the path.
  void Install(const std::string& program) { InstallProgram(m_dir.Path() + "/bin", program); }
  std::vector<std::string> Pdf() const { return MimeApplications::For(kPdf, m_env); }

  TempWorkDir m_dir;
  MimeApplications::Environment m_env;
};

TEST_F(MimeApplicationsTest, NothingRegisteredIsNoProgram) {
  EXPECT_TRUE(Pdf().empty());
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=editor.desktop;\n");
  Write("usr/applications/editor.desktop", Entry());
  EXPECT_FALSE(MimeApplications::Opens(kPdf, m_env));
  EXPECT_TRUE(MimeApplications::Opens(kText, m_env));
}

TEST_F(MimeApplicationsTest, AnInstalledReaderInTheCacheCounts) {
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=org.example.Reader.desktop;\n");
  EXPECT_TRUE(Pdf().empty()) << "its entry is not installed";
  Write("usr/applications/org.example.Reader.desktop", Entry());
  EXPECT_EQ(Pdf(), std::vector<std::string>{"org.example.Reader.desktop"});
}

TEST_F(MimeApplicationsTest, EntriesThatCannotRunDoNotCount) {
  Write("usr/applications/mimeinfo.cache",
        "[MIME Cache]\napplication/pdf=hidden.desktop;gone.desktop;sh.desktop;vendor-nested.desktop;"
        "noexec.desktop;link.desktop;quoted.desktop;\n");
  Write("usr/applications/hidden.desktop", Entry("Hidden=true\n"));
  Write("usr/applications/gone.desktop", Entry("TryExec=/nonexistent/reader\n"));
  Write("usr/applications/sh.desktop", Entry("TryExec=/bin/sh\n"));
  MakeFolder(m_dir.Path() + "/usr/applications/vendor");
  Write("usr/applications/vendor/nested.desktop", Entry());
  Write("usr/applications/noexec.desktop",
        "[Desktop Entry]\nType=Application\nName=Gone\nExec=/nonexistent/reader %f\n");
  Write("usr/applications/link.desktop", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com/\n");
  Write("usr/applications/quoted.desktop", "[Desktop Entry]\nType=Application\nName=Q\nExec=\"reader\" --view %f\n");
  EXPECT_EQ(Pdf(), (std::vector<std::string>{"sh.desktop", "vendor-nested.desktop", "quoted.desktop"}));
}

// Every list's defaults come before the associations (the user's before the system's, the running
// desktop's own list before the plain one), and a removal takes away associations, never a default.
TEST_F(MimeApplicationsTest, DefaultsComeFirstThenTheAssociationsAndTheCache) {
  for (const char* id : {"cached.desktop", "system.desktop", "user.desktop", "desk.desktop", "removed.desktop"})
    Write(std::string("usr/applications/") + id, Entry());
  Write("usr/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=cached.desktop;removed.desktop;\n");
  Write("etc/mimeapps.list", "[Default Applications]\napplication/pdf=system.desktop\n");
  Write("config/mimeapps.list",
        "[Added Associations]\napplication/pdf=user.desktop;\n[Removed "
        "Associations]\napplication/pdf=removed.desktop;system.desktop;\n");
  m_env.currentDesktop = "Cab:Other";
  Write("config/cab-mimeapps.list", "[Default Applications]\napplication/pdf=desk.desktop;\n");
  EXPECT_EQ(Pdf(), (std::vector<std::string>{"desk.desktop", "system.desktop", "user.desktop", "cached.desktop"}));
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

// What the opener starts for a text file: its first choice, or nothing when that one runs in a
// terminal and no terminal is installed (it tries no other). Each case is a desktop of its own.
TEST_F(MimeApplicationsTest, TheOpenersFirstChoiceDecides) {
  const std::string editor = Entry();
  const std::string inTerminal = Entry("Terminal=true\n");
  struct Case {
    const char* what;
    std::string cache;       // the system's mimeinfo.cache line for text/plain
    std::string systemList;  // the system's mimeapps.list
    std::string userList;    // the user's mimeapps.list
    std::vector<std::pair<std::string, std::string>> entries;
    bool terminal;  // a terminal emulator installed
    std::optional<std::string> opener;
  };
  const std::vector<Case> cases = {
      {"nothing for text", "", "", "", {}, false, std::nullopt},
      {"an editor", "editor.desktop;", "", "", {{"editor.desktop", editor}}, false, "editor.desktop"},
      {"a terminal editor, no terminal", "vim.desktop;", "", "", {{"vim.desktop", inTerminal}}, false, std::nullopt},
      {"a terminal editor and a terminal", "vim.desktop;", "", "", {{"vim.desktop", inTerminal}}, true, "vim.desktop"},
      {"the terminal editor first, no terminal",
       "vim.desktop;editor.desktop;",
       "",
       "",
       {{"vim.desktop", inTerminal}, {"editor.desktop", editor}},
       false,
       std::nullopt},
      {"the user's default before the cached terminal editor",
       "vim.desktop;",
       "",
       "[Default Applications]\ntext/plain=editor.desktop\n",
       {{"vim.desktop", inTerminal}, {"editor.desktop", editor}},
       false,
       "editor.desktop"},
      {"the system's default in a terminal before the user's added editor",
       "",
       "[Default Applications]\ntext/plain=vim.desktop\n",
       "[Added Associations]\ntext/plain=editor.desktop\n",
       {{"vim.desktop", inTerminal}, {"editor.desktop", editor}},
       false,
       std::nullopt},
      {"a hidden first entry",
       "hidden.desktop;editor.desktop;",
       "",
       "",
       {{"hidden.desktop", Entry("Hidden=true\n")}, {"editor.desktop", editor}},
       false,
       "editor.desktop"},
      {"the editor removed by the user",
       "editor.desktop;",
       "",
       "[Removed Associations]\ntext/plain=editor.desktop;\n",
       {{"editor.desktop", editor}},
       false,
       std::nullopt},
      {"the windowed editor removed, the terminal one left, a terminal",
       "editor.desktop;vim.desktop;",
       "",
       "[Removed Associations]\ntext/plain=editor.desktop;\n",
       {{"editor.desktop", editor}, {"vim.desktop", inTerminal}},
       true,
       "vim.desktop"},
      {"an editor whose program is not there",
       "editor.desktop;",
       "",
       "",
       {{"editor.desktop", "[Desktop Entry]\nType=Application\nName=E\nExec=gedit %U\n"}},
       false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempWorkDir dir;
    MakeFolder(dir.Path() + "/etc");
    MakeFolder(dir.Path() + "/config");
    MakeFolder(dir.Path() + "/usr");
    MakeFolder(dir.Path() + "/usr/applications");
    MakeFolder(dir.Path() + "/bin");
    MimeApplications::Environment env;
    env.configHome = dir.Path() + "/config";
    env.configDirs = dir.Path() + "/etc";
    env.dataHome = dir.Path() + "/none";
    env.dataDirs = dir.Path() + "/usr";
    env.path = dir.Path() + "/bin";
    InstallProgram(dir.Path() + "/bin", "reader");
    if (c.terminal) InstallProgram(dir.Path() + "/bin", "xterm");
    if (!c.cache.empty())
      WriteFileBytes(dir.Path() + "/usr/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=" + c.cache + "\n");
    if (!c.systemList.empty()) WriteFileBytes(dir.Path() + "/etc/mimeapps.list", c.systemList);
    if (!c.userList.empty()) WriteFileBytes(dir.Path() + "/config/mimeapps.list", c.userList);
    for (const auto& [id, bytes] : c.entries) WriteFileBytes(dir.Path() + "/usr/applications/" + id, bytes);
    EXPECT_EQ(MimeApplications::HasTerminal(env), c.terminal);
    EXPECT_EQ(MimeApplications::Opener(kText, env), c.opener);
    EXPECT_EQ(MimeApplications::Opens(kText, env), c.opener.has_value());
  }
}

// The terminals the openers start a terminal program in, by their names on the path; an
// emulator neither opener knows by name (without the Debian alternative) is no terminal for them.
TEST_F(MimeApplicationsTest, TerminalsTheOpenersKnow) {
  EXPECT_FALSE(MimeApplications::HasTerminal(m_env));
  Install("urxvt");
  EXPECT_FALSE(MimeApplications::HasTerminal(m_env));
  for (const char* terminal : {"x-terminal-emulator", "xdg-terminal-exec", "gnome-terminal", "konsole", "xterm"}) {
    SCOPED_TRACE(terminal);
    TempWorkDir dir;
    MimeApplications::Environment env;
    env.path = m_dir.Path() + "/nothing:" + dir.Path();
    WriteFileBytes(dir.Path() + "/" + terminal, "#!/bin/sh\n");
    EXPECT_FALSE(MimeApplications::HasTerminal(env)) << "not executable";
    InstallProgram(dir.Path(), terminal);
    EXPECT_TRUE(MimeApplications::HasTerminal(env));
  }
}

}  // namespace
