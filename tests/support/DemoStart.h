#pragma once
// The program's start in the real frame and view with the bundled demonstration drive: a
// temporary working folder seeded as scripts/run seeds the demonstration's (CopyDemoSeed) and a
// copy of the drive, the drive's name after the demo marker on the command line (as scripts/run
// gives it), and every message box recorded and cancelled. The end puts the command line and the dialog runner back.
// Header-only: it needs Qt, which the test support library has not.

#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "tests/support/TempWorkDir.h"

class DemoStart {
public:
  // The drive's name in the working folder, as the command line gives it.
  static inline const std::string kDriveName = "demo-drive.txt";

  // How the working folder is seeded: as scripts/run seeds the demonstration's (its truck's meters,
  // trip starts and screens headed with its name), or as it seeds a real box's (no meters: the
  // trips wait for the first readings; screens that name no truck).
  enum class Seed { Demonstration, Box };

  // marker: "demo=" as typed in any case.
  explicit DemoStart(const std::string& marker, Seed seed = Seed::Demonstration) {
    if (seed == Seed::Demonstration)
      CopyDemoSeed();
    else
      CopyAllShippedData();
    WriteFileBytes(kDriveName, ReadFileBytes(std::string(TYRNA_SOURCE_DIR) + "/resources/demo/" + kDriveName));
    TheApp()->UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_shown.push_back(box->text());
      return int(QDialog::Rejected);
    });
    CommandLine::Install(marker + kDriveName);
  }
  DemoStart(const DemoStart&) = delete;
  DemoStart& operator=(const DemoStart&) = delete;
  ~DemoStart() {
    m_frame.reset();
    CommandLine::Install("");
    TheApp()->UserInterface().SetDialogRunner(nullptr);
  }

  // Makes the frame and runs its start-up; shows it as placed when that succeeded. OnCreate's
  // result.
  int CreateFrame() {
    m_frame = std::make_unique<CMainFrame>();
    const int result = m_frame->OnCreate();
    if (result == 0) m_frame->ShowAsPlaced();
    return result;
  }

  TempWorkDir m_dir;
  // The text of every message box shown.
  QStringList m_shown;
  std::unique_ptr<CMainFrame> m_frame;
};
