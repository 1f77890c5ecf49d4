/*
 * Builds the Sound Effect dialog and moves values between its public members and its controls
 * through UpdateData: DoModal pushes the members in, and accept pulls them out and checks them.
 * Browse and Test read the controls. Test disables m_pBody while the sound plays, and the sound's
 * finished handler enables it again. accept and reject do nothing while m_bTesting is set, so the
 * dialog cannot close with a test still running.
 */
#include "tools/ui/VAlarmItemDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/RadioGroup.h"
#include "app/ui/kit/TypedNumberEdit.h"
#include "app/ui/kit/VParameterListBox.h"
#include "platform/SoundPlayer.h"
#include "platform/UserInterface.h"
#include "tools/SoundFileName.h"

// The button box is a child of m_pBody, so disabling the body during a test also disables OK and
// Cancel. The button groups are not widgets, so they are parented to the dialog.
VAlarmItemDlg::VAlarmItemDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pBody(new QWidget(this)),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Single, m_pBody)),
      m_pValue(new QLineEdit(m_pBody)),
      m_pRelation(new QButtonGroup(this)),
      m_pRepetition(new QButtonGroup(this)),
      m_pSound(new QLineEdit(m_pBody)),
      m_pBrowse(new QPushButton(QStringLiteral("Browse"), m_pBody)),
      m_pTest(new QPushButton(QStringLiteral("Test"), m_pBody)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, m_pBody)) {
  setWindowTitle(QStringLiteral("Sound Effect"));
  m_pList->setMinimumSize(220, 240);

  auto* pValueForm = new QFormLayout;
  pValueForm->addRow(QStringLiteral("Trigger Value"), m_pValue);
  auto* pSoundRow = new QHBoxLayout;
  pSoundRow->addWidget(new QLabel(QStringLiteral("Sound"), m_pBody));
  pSoundRow->addWidget(m_pSound, 1);
  pSoundRow->addWidget(m_pBrowse);
  pSoundRow->addWidget(m_pTest);

  auto* pChoices = new QVBoxLayout;
  pChoices->addLayout(pValueForm);
  pChoices->addWidget(RadioGroupBox(QStringLiteral("Relation"), {QStringLiteral("Over"), QStringLiteral("Under")},
                                    m_pRelation, m_pBody));
  pChoices->addWidget(RadioGroupBox(QStringLiteral("Repetition"),
                                    {QStringLiteral("Once Only"), QStringLiteral("Every 15 Seconds"),
                                     QStringLiteral("Every Minute"), QStringLiteral("Repeat Continuously")},
                                    m_pRepetition, m_pBody));
  // The stretch keeps the value field and the two groups at the top when the list makes the row
  // taller.
  pChoices->addStretch(1);

  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pList, 1);
  pTop->addLayout(pChoices);
  auto* pBodyLayout = new QVBoxLayout(m_pBody);
  pBodyLayout->setContentsMargins(0, 0, 0, 0);
  pBodyLayout->addLayout(pTop);
  pBodyLayout->addLayout(pSoundRow);
  pBodyLayout->addWidget(m_pButtons);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pBody);

  // accept and reject are virtual, so these connections reach the overrides below.
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pBrowse, &QPushButton::clicked, this, &VAlarmItemDlg::OnBrowse);
  connect(m_pTest, &QPushButton::clicked, this, &VAlarmItemDlg::OnTest);
}

int VAlarmItemDlg::DoModal() {
  UpdateData(false);
  return RunModalDialog(*this);
}

bool VAlarmItemDlg::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    m_pList->SetPid(m_wPid);
    m_pValue->setText(QString::fromStdString(TypedNumber::FloatText(m_fValue)));
    CheckRadio(m_pRelation, m_nRelation);
    CheckRadio(m_pRepetition, m_nRepetition);
    m_pSound->setText(QString::fromStdString(m_strFileName));
    return true;
  }
  // Every member is assigned only after the number is taken, so a refused value leaves all of them
  // as they were.
  const auto value = TypedNumberEdit::TakeFloat(m_pValue);
  if (!value) return false;
  m_fValue = *value;
  m_wPid = m_pList->Pid();
  // checkedId is -1 when no button is checked, which matches the members' "none chosen" value.
  m_nRelation = m_pRelation->checkedId();
  m_nRepetition = m_pRepetition->checkedId();
  m_strFileName = m_pSound->text().toStdString();
  return true;
}

void VAlarmItemDlg::OnBrowse() {
  // The controls are saved first so that an edited Sound field becomes the chooser's starting
  // path; a trigger value that is not a number stops Browse here.
  if (!UpdateData(true)) return;
  FileChoice choice;
  choice.caption = "Open";
  choice.initialPath = SoundFileName::Resolve(m_strFileName);
  choice.filter = "Audio Files (*.wav *.mp3)";
  choice.defaultExtension = "wav";
  const auto chosen = GetUserInterface().ChooseFileToOpen(choice);
  if (!chosen) return;
  m_strFileName = *chosen;
  // The members were saved from the controls above, so writing them all back keeps the user's
  // other edits and shows only the new file name.
  UpdateData(false);
}

void VAlarmItemDlg::OnTest() {
  const std::string name = m_pSound->text().toStdString();
  // A name that is neither a wave nor an MP3 plays nothing, and the dialog stays enabled.
  if (SoundFileName::KindOf(name) == SoundFileName::Kind::Other) return;
  // The handler may run after the dialog is gone; the QPointer is then null and the handler does
  // nothing.
  QPointer<VAlarmItemDlg> self(this);
  const auto result = GetSoundPlayer().Play(SoundFileName::Resolve(name), true, [self] {
    if (!self) return;
    self->m_bTesting = false;
    self->m_pBody->setEnabled(true);
    self->m_pTest->setFocus(Qt::OtherFocusReason);
  });
  // Only a started sound disables the body; any other result leaves the dialog usable.
  if (result != SoundPlayer::Result::Started) return;
  m_bTesting = true;
  m_pBody->setEnabled(false);
}

void VAlarmItemDlg::accept() {
  // A test still running or a trigger value that is not a number keeps the dialog open.
  if (m_bTesting || !UpdateData(true)) return;
  QDialog::accept();
}

void VAlarmItemDlg::reject() {
  // Like the rest of the dialog, closing waits for the test sound.
  if (m_bTesting) return;
  QDialog::reject();
}
