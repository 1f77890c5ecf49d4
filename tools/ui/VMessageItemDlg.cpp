/*
 * Builds the text message editor: a single-choice parameter list, the message text, the trigger
 * value, a group of five relation radios and a colour chooser. UpdateData moves values between the
 * public members and the controls in either direction. DoModal fills the controls before showing
 * the dialog, and accept reads them back, keeping the dialog open when the reading fails.
 */
#include "tools/ui/VMessageItemDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/RadioGroup.h"
#include "app/ui/kit/TypedNumberEdit.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"

VMessageItemDlg::VMessageItemDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Single, this)),
      m_pText(new QLineEdit(this)),
      m_pRelation(new QButtonGroup(this)),
      m_pValue(new QLineEdit(this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Text Message Editor"));
  m_pList->setMinimumSize(220, 240);
  // The swatch and its button only: a message has no background of its own to choose.
  m_pColor->UniqueCheck()->hide();

  QGroupBox* pRelationBox = RadioGroupBox(QStringLiteral("Relation"),
                                          {QStringLiteral("Over"), QStringLiteral("Under"), QStringLiteral("Equal"),
                                           QStringLiteral("Bit Match"), QStringLiteral("Bit Zero")},
                                          m_pRelation, this);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("Message"), m_pText);
  pForm->addRow(QStringLiteral("Trigger Value"), m_pValue);
  auto* pChoices = new QVBoxLayout;
  pChoices->addLayout(pForm);
  pChoices->addWidget(pRelationBox);
  pChoices->addWidget(m_pColor);
  pChoices->addStretch(1);
  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pList, 1);
  pTop->addLayout(pChoices);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int VMessageItemDlg::DoModal() {
  UpdateData(false);
  return RunModalDialog(*this);
}

bool VMessageItemDlg::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    m_pList->SetPid(m_wPid);
    m_pText->setText(QString::fromStdString(m_strText));
    CheckRadio(m_pRelation, m_nRelation);
    m_pValue->setText(QString::fromStdString(TypedNumber::FloatText(m_fValue)));
    m_pColor->SetColor(m_crColor);
    return true;
  }
  // The trigger value is parsed first, so a value that is not a number returns before any member
  // is changed.
  const auto value = TypedNumberEdit::TakeFloat(m_pValue);
  if (!value) return false;
  m_fValue = *value;
  m_wPid = m_pList->Pid();
  m_strText = m_pText->text().toStdString();
  // QButtonGroup::checkedId gives -1 when no radio is checked.
  m_nRelation = m_pRelation->checkedId();
  m_crColor = m_pColor->Color();
  return true;
}

void VMessageItemDlg::accept() {
  // A failed read leaves the dialog open with the user's input in place.
  if (!UpdateData(true)) return;
  QDialog::accept();
}
