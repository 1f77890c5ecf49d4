/*
 * Builds the data log settings dialog and moves values between its controls and a DataLogSettings
 * copy, which the caller hands in and reads back. UpdateData(true) copies the controls into the
 * settings and UpdateData(false) copies them back, so most handlers take the controls first, then
 * change the settings, then show them again. Start, Clear Log and OK pass the typed name through
 * TakeLogFileName and store the normalized name before going on. Start and Clear Log also ask
 * DataLogFile whether an existing file may be written. The global logger g_pDataLog, when present,
 * is read for its state and driven by Start and Stop.
 */
#include "tools/ui/VLogDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/RadioGroup.h"
#include "app/ui/kit/VParameterListBox.h"
#include "platform/NumberText.h"
#include "platform/UserInterface.h"
#include "tools/DataLogFile.h"
#include "tools/VDataLog.h"

namespace {

// A whole number as typed: blanks around it, an optional sign and digits, nothing else.
std::optional<int64_t> WholeNumber(const std::string& text) {
  // Only spaces are skipped, not tabs. An empty text, or one of spaces alone, is no number.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  size_t at = first;
  if (text[at] == '+' || text[at] == '-') ++at;
  // A lone sign fails here. In " -  ", first and last both point at the minus, so at moves one
  // past it and exceeds last.
  if (at > last) return std::nullopt;
  // Every character between the sign and the last non-blank must be a digit, so "1 2" or "3.5" is
  // refused rather than read as its leading part.
  for (size_t i = at; i <= last; ++i)
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  // The checks above hand ParseLeadingInteger only a text whose non-blank part is a single signed
  // run of digits.
  return ParseLeadingInteger(text);
}

}  // namespace

VLogDlg::VLogDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowTitle(QStringLiteral("Data Log Settings"));

  // Multiple mode lets several parameters be picked. The list's SelectionRefused signal is
  // answered with a warning at the end of the constructor.
  m_pList = new VParameterListBox(VParameterListBox::Mode::Multiple, this);
  m_pList->setObjectName(QStringLiteral("parameters"));
  m_pList->setMinimumSize(240, 300);

  auto* recording = new QGroupBox(QStringLiteral("Recording"), this);
  m_pStartRadio = new QRadioButton(QStringLiteral("Start"), recording);
  m_pStartRadio->setObjectName(QStringLiteral("start"));
  m_pStopRadio = new QRadioButton(QStringLiteral("Stop"), recording);
  m_pStopRadio->setObjectName(QStringLiteral("stop"));
  // The group's ids 0 and 1 are the values m_nRadio holds, so CheckRadio and checkedId translate
  // between the two directly.
  m_pRadios = new QButtonGroup(this);
  m_pRadios->addButton(m_pStartRadio, 0);
  m_pRadios->addButton(m_pStopRadio, 1);
  auto* recordingLayout = new QHBoxLayout(recording);
  recordingLayout->addWidget(m_pStartRadio);
  recordingLayout->addWidget(m_pStopRadio);

  auto* intervalLabel = new QLabel(QStringLiteral("Time Interval"), this);
  m_pFrequencyEdit = new QLineEdit(this);
  m_pFrequencyEdit->setObjectName(QStringLiteral("frequency"));
  // Ten characters bound the typed interval; the value is still checked and clamped in UpdateData.
  m_pFrequencyEdit->setMaxLength(10);
  intervalLabel->setBuddy(m_pFrequencyEdit);
  auto* intervalRow = new QHBoxLayout;
  intervalRow->addWidget(intervalLabel);
  intervalRow->addWidget(m_pFrequencyEdit);
  intervalRow->addWidget(new QLabel(QStringLiteral("Seconds"), this));

  m_pAutoStartCheck = new QCheckBox(QStringLiteral("Automatically Start Log"), this);
  m_pAutoStartCheck->setObjectName(QStringLiteral("autoStart"));
  m_pEngineOffCheck = new QCheckBox(QStringLiteral("Log When Engine Off"), this);
  m_pEngineOffCheck->setObjectName(QStringLiteral("engineOff"));

  auto* fileLabel = new QLabel(QStringLiteral("Log File"), this);
  m_pFileEdit = new QLineEdit(this);
  m_pFileEdit->setObjectName(QStringLiteral("logFile"));
  fileLabel->setBuddy(m_pFileEdit);
  m_pSelectButton = new QPushButton(QStringLiteral("Select File"), this);
  m_pSelectButton->setObjectName(QStringLiteral("selectFile"));
  m_pClearButton = new QPushButton(QStringLiteral("Clear Log"), this);
  m_pClearButton->setObjectName(QStringLiteral("clearLog"));
  m_pViewButton = new QPushButton(QStringLiteral("View Log"), this);
  m_pViewButton->setObjectName(QStringLiteral("viewLog"));
  // Without autoDefault these buttons do not become the default when focused, so Enter in a field
  // goes to OK instead of selecting, clearing or viewing the log.
  for (QPushButton* button : {m_pSelectButton, m_pClearButton, m_pViewButton}) button->setAutoDefault(false);
  auto* fileButtons = new QHBoxLayout;
  fileButtons->addWidget(m_pSelectButton);
  fileButtons->addWidget(m_pClearButton);
  fileButtons->addWidget(m_pViewButton);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  auto* settings = new QVBoxLayout;
  settings->addWidget(recording);
  settings->addLayout(intervalRow);
  settings->addWidget(m_pAutoStartCheck);
  settings->addWidget(m_pEngineOffCheck);
  settings->addWidget(fileLabel);
  settings->addWidget(m_pFileEdit);
  settings->addLayout(fileButtons);
  settings->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(m_pList, 1);
  top->addLayout(settings);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);

  // clicked fires on the user's click but not on setChecked, so the CheckRadio calls made by
  // UpdateData and ShowLoggerState never start or stop the logger.
  connect(m_pStartRadio, &QRadioButton::clicked, this, &VLogDlg::OnStart);
  connect(m_pStopRadio, &QRadioButton::clicked, this, &VLogDlg::OnStop);
  connect(m_pSelectButton, &QPushButton::clicked, this, &VLogDlg::OnSelectFile);
  connect(m_pClearButton, &QPushButton::clicked, this, &VLogDlg::OnClearLog);
  connect(m_pViewButton, &QPushButton::clicked, this, &VLogDlg::OnViewLog);
  // accepted goes to the overriding accept, which validates before closing; Cancel closes without
  // touching m_settings.
  connect(buttons, &QDialogButtonBox::accepted, this, &VLogDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VLogDlg::reject);
  connect(m_pList, &VParameterListBox::SelectionRefused, this, [] {
    ShowMessageBox("At most " + std::to_string(VDataLog::kMaxPidCount) + " parameters can be logged.", "Tyrna",
                   MB_OK | MB_ICONWARNING);
  });
}

void VLogDlg::OnInitDialog() {
  // The radio shows the logger's real state (0 Start, 1 Stop), not anything stored in the
  // settings.
  m_nRadio = g_pDataLog && g_pDataLog->m_bActive ? 0 : 1;
  UpdateData(false);
  // Settings carrying more pids than VDataLog::kPidCapacity are cut to that count before the list
  // sees them.
  const size_t count = std::min(m_settings.m_pids.size(), size_t{VDataLog::kPidCapacity});
  m_pList->SetPids(std::vector<uint16_t>(m_settings.m_pids.begin(), m_settings.m_pids.begin() + count));
  // While logging runs its file must not change, so the name and the buttons that change or empty
  // it start disabled.
  if (g_pDataLog && g_pDataLog->m_bActive) EnableFileControls(false);
}

bool VLogDlg::UpdateData(bool take) {
  if (!take) {
    CheckRadio(m_pRadios, m_nRadio);
    m_pFrequencyEdit->setText(QString::number(m_settings.m_nFrequency));
    m_pAutoStartCheck->setChecked(m_settings.m_bAutoStart);
    m_pEngineOffCheck->setChecked(m_settings.m_bLogWhenEngineOff);
    m_pFileEdit->setText(FromLocal(m_settings.m_strFileName));
    return true;
  }
  const auto seconds = WholeNumber(m_pFrequencyEdit->text().toStdString());
  // A bad interval stops the take before any member changes, so m_settings and m_nRadio still hold
  // what was last taken.
  if (!seconds) {
    ShowMessageBox("Please enter a number of seconds from " + std::to_string(VDataLog::kMinFrequency) + " to " +
                       std::to_string(VDataLog::kMaxFrequency) + ".",
                   "Tyrna", MB_OK | MB_ICONWARNING);
    m_pFrequencyEdit->setFocus();
    m_pFrequencyEdit->selectAll();
    return false;
  }
  // checkedId is -1 when neither radio is checked, matching m_nRadio's own "neither".
  m_nRadio = m_pRadios->checkedId();
  m_settings.m_nFrequency = VDataLog::ClampFrequency(*seconds);
  m_settings.m_bAutoStart = m_pAutoStartCheck->isChecked();
  m_settings.m_bLogWhenEngineOff = m_pEngineOffCheck->isChecked();
  // The name is stored as typed; only Start, Clear Log and OK replace it with the normalized log
  // file name.
  m_settings.m_strFileName = ToLocal(m_pFileEdit->text());
  const std::vector<uint16_t>& pids = m_pList->Pids();
  // The list's pids are cut to kPidCapacity as on the way in, so the settings never hold more than
  // that.
  m_settings.m_pids.assign(pids.begin(), pids.begin() + std::min(pids.size(), size_t{VDataLog::kPidCapacity}));
  return true;
}

bool VLogDlg::TakeLogFileName(std::string& name) {
  // The name checked is the one last taken into m_settings, so callers run UpdateData(true) first.
  // On refusal, name is left untouched.
  if (const std::string refused = DataLogFile::RefusedName(m_settings.m_strFileName); !refused.empty()) {
    RefuseFileName(refused);
    return false;
  }
  // The caller stores this name in m_settings and shows it.
  name = DataLogFile::LogFileName(m_settings.m_strFileName);
  return true;
}

void VLogDlg::RefuseFileName(const std::string& why) {
  ShowMessageBox(why + "\nChoose another file name.", "Tyrna", MB_OK | MB_ICONWARNING);
  // Focus and selection on the name let the user retype it at once.
  m_pFileEdit->setFocus();
  m_pFileEdit->selectAll();
}

void VLogDlg::OnSelectFile() {
  // Taking first keeps any other edits, because the UpdateData(false) at the end rewrites every
  // control from m_settings. A bad interval stops here, before the chooser opens.
  if (!UpdateData(true)) return;
  FileChoice choice;
  choice.initialPath = m_settings.m_strFileName;
  choice.filter = "Text Files (*.txt)";
  choice.defaultExtension = "txt";
  // The log is often a file that does not exist yet: the chooser takes a new name too.
  if (const auto chosen = GetUserInterface().ChooseFileToSave(choice)) m_settings.m_strFileName = *chosen;
  // This runs even when the chooser is cancelled, so the controls show the settings as taken, for
  // instance the interval after clamping.
  UpdateData(false);
}

void VLogDlg::OnStart() {
  std::string name;
  // The click has already checked Start. If the values or the name are refused, ShowLoggerState
  // puts the radio back to what the logger is doing.
  if (!UpdateData(true) || !TakeLogFileName(name)) {
    ShowLoggerState();
    return;
  }
  // Stored before the log check, so the refused case below can show the normalized name the check
  // was made on.
  m_settings.m_strFileName = name;
  // A file of that name that the logger did not make is the user's: no rows go into it.
  if (const std::string refused = DataLogFile::RefusedLog(name); !refused.empty()) {
    // UpdateData(false) re-checks the radio from m_nRadio, which the take set to Start.
    // ShowLoggerState must therefore come after it to restore the true state.
    UpdateData(false);
    ShowLoggerState();
    RefuseFileName(refused);
    return;
  }
  // The logger gets the settings, including the normalized name, before it is started.
  if (g_pDataLog) {
    g_pDataLog->TakeSettings(m_settings);
    g_pDataLog->Start();
  }
  EnableFileControls(false);
  // Setting m_nRadio to Start makes the show below keep the radio on Start.
  m_nRadio = 0;
  UpdateData(false);
}

void VLogDlg::OnStop() {
  // Stop only clears the logger's flag. The settings are not taken, and the radio, already checked
  // by the click, is left as it is.
  EnableFileControls(true);
  if (g_pDataLog) g_pDataLog->m_bActive = false;
}

void VLogDlg::OnClearLog() {
  std::string name;
  // Unlike Start, a refused value leaves the radio alone, since Clear Log does not touch it.
  if (!UpdateData(true) || !TakeLogFileName(name)) return;
  m_settings.m_strFileName = name;
  // The normalized name is shown before the check, so a refusal points at the very file that was
  // judged.
  UpdateData(false);
  // As Start: a file of that name that the logger did not make is the user's, never emptied.
  if (const std::string refused = DataLogFile::RefusedLog(name); !refused.empty()) {
    RefuseFileName(refused);
    return;
  }
  SaveError error;
  // The file is made anew with the chosen pids. On failure SaveError reports why, adding that the
  // old log is unchanged.
  if (!DataLogFile::Recreate(name, m_settings.m_pids, &error)) error.Report("The log is as it was.");
}

void VLogDlg::OnViewLog() {
  // Only the name counts here: an interval being typed does not stop the viewer.
  GetUserInterface().ShowTextFile(DataLogFile::LogFileName(ToLocal(m_pFileEdit->text())));
}

void VLogDlg::accept() {
  std::string name;
  // A refusal keeps the dialog open. On success the normalized name is both stored and shown
  // before QDialog::accept closes it, so Settings() returns that name.
  if (!UpdateData(true) || !TakeLogFileName(name)) return;
  m_settings.m_strFileName = name;
  UpdateData(false);
  QDialog::accept();
}

void VLogDlg::EnableFileControls(bool enable) {
  // View Log is left out, so the running log can still be viewed.
  m_pFileEdit->setEnabled(enable);
  m_pSelectButton->setEnabled(enable);
  m_pClearButton->setEnabled(enable);
}

void VLogDlg::ShowLoggerState() {
  // This also sets m_nRadio, so a later UpdateData(false) keeps this state.
  m_nRadio = g_pDataLog && g_pDataLog->m_bActive ? 0 : 1;
  CheckRadio(m_pRadios, m_nRadio);
}
