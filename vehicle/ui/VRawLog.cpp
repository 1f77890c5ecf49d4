/*
 * Edits the raw log's file name and starts or stops g_rawLog. The values live in m_strFileName and
 * m_nRadio, and UpdateData moves them to or from the controls. Each handler takes the controls
 * first, acts on g_rawLog, and then shows the values again. The file edit and Select File are
 * disabled when a start succeeds and enabled when a stop ends a recording; if the log is already
 * recording, the constructor disables them.
 */
#include "vehicle/ui/VRawLog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/RadioGroup.h"
#include "platform/UserInterface.h"
#include "vehicle/link/RawLogRecorder.h"

VRawLog::VRawLog(const std::string& fileName, int radio, QWidget* pParent)
    : QDialog(pParent), m_strFileName(fileName), m_nRadio(radio) {
  setWindowTitle(QStringLiteral("Raw Data Logging"));

  auto* label = new QLabel(QStringLiteral("Log File"), this);
  m_pFileEdit = new QLineEdit(this);
  m_pFileEdit->setObjectName(QStringLiteral("logFile"));
  label->setBuddy(m_pFileEdit);
  m_pSelectButton = new QPushButton(QStringLiteral("Select File"), this);
  m_pSelectButton->setObjectName(QStringLiteral("selectFile"));
  m_pSelectButton->setAutoDefault(false);
  m_pStartRadio = new QRadioButton(QStringLiteral("Start"), this);
  m_pStartRadio->setObjectName(QStringLiteral("start"));
  m_pStopRadio = new QRadioButton(QStringLiteral("Stop"), this);
  m_pStopRadio->setObjectName(QStringLiteral("stop"));
  m_pRadios = new QButtonGroup(this);
  m_pRadios->addButton(m_pStartRadio, 0);
  m_pRadios->addButton(m_pStopRadio, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(label);
  nameRow->addWidget(m_pFileEdit, 1);
  nameRow->addWidget(m_pSelectButton);
  auto* radioRow = new QHBoxLayout;
  radioRow->addWidget(m_pStartRadio);
  radioRow->addWidget(m_pStopRadio);
  radioRow->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addLayout(radioRow);
  layout->addWidget(buttons);

  connect(m_pSelectButton, &QPushButton::clicked, this, &VRawLog::OnSelectFile);
  connect(m_pStartRadio, &QRadioButton::clicked, this, &VRawLog::OnStart);
  connect(m_pStopRadio, &QRadioButton::clicked, this, &VRawLog::OnStop);
  connect(buttons, &QDialogButtonBox::accepted, this, &VRawLog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &VRawLog::reject);

  // Shows the given name and radio before any handler runs.
  UpdateData(false);
  if (g_rawLog.IsRecording()) EnableNameControls(false);
}

void VRawLog::OnRawLog(QWidget* pParent) {
  // Radio 0 checks Start while recording; 1 checks Stop otherwise.
  VRawLog dialog(g_strRawLogFileName, g_rawLog.IsRecording() ? 0 : 1, pParent);
  RunModalDialog(dialog);
  // Copied back however the dialog was closed, so the next opening shows the name last taken or
  // shown.
  g_strRawLogFileName = dialog.FileName();
}

void VRawLog::OnSelectFile() {
  // Taken first, so the chooser opens at the name typed so far; cancelling the chooser keeps that
  // name.
  UpdateData(true);
  FileChoice choice;
  choice.initialPath = m_strFileName;
  choice.filter = "Raw Log Files (*.tyr)";
  choice.defaultExtension = "tyr";
  // The log is usually a file that does not exist yet: the chooser takes a new name too.
  if (const auto chosen = GetUserInterface().ChooseFileToSave(choice)) m_strFileName = *chosen;
  UpdateData(false);
}

void VRawLog::OnStart() {
  // The name as it stands in the edit now is what Start is given.
  UpdateData(true);
  const std::string typed = m_strFileName;
  switch (g_rawLog.Start(typed)) {
    case RawLogRecorder::StartResult::Started:
      // The shown name becomes RecordingName of the typed one, and the name controls lock while
      // recording.
      m_strFileName = RawLogRecorder::RecordingName(typed);
      m_nRadio = 0;
      EnableNameControls(false);
      break;
    case RawLogRecorder::StartResult::AlreadyRecording:
      // The running log goes on into its file; the dialog shows that file.
      m_strFileName = g_rawLog.FileName();
      m_nRadio = 0;
      break;
    // The radio returns to Stop, and the shown name is still RecordingName of the typed one.
    case RawLogRecorder::StartResult::CreateFailed:
      m_strFileName = RawLogRecorder::RecordingName(typed);
      m_nRadio = 1;
      break;
    case RawLogRecorder::StartResult::RefusedDataFile:
      // The name stays as typed, so the user sees what was refused.
      m_nRadio = 1;
      break;
  }
  UpdateData(false);
}

void VRawLog::OnStop() {
  UpdateData(true);
  // With nothing recording, Stop only sets the radio.
  if (g_rawLog.IsRecording()) {
    g_rawLog.Stop();
    EnableNameControls(true);
  }
  m_nRadio = 1;
  UpdateData(false);
}

void VRawLog::accept() {
  // Taken so that FileName returns what the edit held at OK.
  UpdateData(true);
  QDialog::accept();
}

void VRawLog::UpdateData(bool take) {
  if (take) {
    m_strFileName = ToLocal(m_pFileEdit->text());
    // checkedId gives -1 when neither radio is checked, the same "neither" value the constructor
    // accepts.
    m_nRadio = m_pRadios->checkedId();
    return;
  }
  m_pFileEdit->setText(FromLocal(m_strFileName));
  CheckRadio(m_pRadios, m_nRadio);
}

void VRawLog::EnableNameControls(bool enable) {
  m_pFileEdit->setEnabled(enable);
  m_pSelectButton->setEnabled(enable);
}
