/*
 * The message panel's properties dialog keeps a copy of the settings and the colour, and moves
 * them between that copy and the controls. SetSettings stores both copies and fills the controls
 * from them. accept reads the controls back through UpdateData(true) and closes only when that
 * succeeds, so after OK Settings() and Color() hold what the controls showed, and after Cancel
 * they hold what was given. The colour chooser's signal marks the screen modified on its own,
 * whether the dialog then ends with OK or Cancel.
 */
#include "tools/ui/VMessagePanelDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/ShellGlobals.h"
#include "app/ui/kit/TypedNumberEdit.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "tools/MessagePanelSettings.h"

VMessagePanelDlg::VMessagePanelDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pLines(new QLineEdit(this)),
      m_pLimit(new QCheckBox(QStringLiteral("Limit to Messages Based on a Particular Parameter"), this)),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Single, this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Message Box Configuration"));
  // Digits only, as the edit lets them be typed.
  m_pLines->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pLines));
  m_pList->setMinimumSize(220, 240);

  auto* pForm = new QFormLayout;
  pForm->addRow(QStringLiteral("Message Lines"), m_pLines);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pForm);
  pLayout->addWidget(m_pLimit);
  pLayout->addWidget(m_pList, 1);
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A colour chosen is a change of the screen, whatever becomes of this dialog.
  connect(m_pColor, &VColorChooser::ColorChosen, this, [] { g_bScreenModified = true; });
}

void VMessagePanelDlg::SetSettings(const MessagePanelSettings& settings, ColorRef crColor) {
  m_settings = settings;
  m_crColor = crColor;
  UpdateData(false);
}

bool VMessagePanelDlg::UpdateData(bool bSaveAndValidate) {
  MessagePanelSettings& s = m_settings;
  // Filling the controls cannot fail, so this direction always returns true.
  if (!bSaveAndValidate) {
    m_pLines->setText(QString::number(s.m_byNumLines));
    m_pLimit->setChecked(s.m_bPidLimited);
    m_pList->SetPid(s.m_wPid);
    m_pColor->SetColor(m_crColor);
    m_pColor->SetUseUniqueColor(s.m_bUseStaticColor);
    return true;
  }
  // The validator accepts an empty text, and an empty text yields no integer here, so it is
  // refused like an out-of-range number such as "0" or "150".
  const auto lines = TypedNumber::Integer(m_pLines->text().toStdString());
  if (!lines || *lines < MessagePanelSettings::kMinLines || *lines > MessagePanelSettings::kMaxLines) {
    // Whatever was typed (nothing, or a number beyond a byte too), the range the panel takes.
    TypedNumberEdit::Refuse(
        m_pLines, TypedNumber::IntegerBetween(MessagePanelSettings::kMinLines, MessagePanelSettings::kMaxLines));
    return false;
  }
  // The check comes before any field is written, so a refused OK leaves m_settings and m_crColor
  // exactly as they were.
  s.m_byNumLines = static_cast<uint8_t>(*lines);
  s.m_bPidLimited = m_pLimit->isChecked();
  s.m_wPid = m_pList->Pid();
  m_crColor = m_pColor->Color();
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return true;
}

void VMessagePanelDlg::accept() {
  // On refusal QDialog::accept is never reached, so the dialog stays open with the typed text
  // still in the edit.
  if (!UpdateData(true)) return;
  QDialog::accept();
}
