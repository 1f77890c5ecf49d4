/*
 * Edits two things apart from each other: the panel's own colour, read back with Color(), and the
 * DiagPanelSettings. Settings() returns the settings that SetSettings was given, with the
 * unique-colour flag and the warning colour taken from the controls. Any other field of the
 * settings passes through unchanged, so SetSettings must run before Settings() is read.
 */
#include "tools/ui/VDiagPanelDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/kit/VColorButton.h"

VDiagPanelDlg::VDiagPanelDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pUseStaticColor(new QCheckBox(QStringLiteral("Use Unique Color"), this)),
      m_pBtnColor(new VColorButton(this)),
      m_pBtnWarning(new VColorButton(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Diagnostics Panel Options"));
  // Enter confirms the dialog; it opens no colour chooser.
  m_pBtnColor->setAutoDefault(false);
  m_pBtnWarning->setAutoDefault(false);
  // The check box sits above its colour button in column 0, and the label sits above the warning
  // button in column 1.
  auto* pColors = new QGridLayout;
  pColors->addWidget(m_pUseStaticColor, 0, 0);
  pColors->addWidget(new QLabel(QStringLiteral("Warning Background Color"), this), 0, 1);
  pColors->addWidget(m_pBtnColor, 1, 0, Qt::AlignLeft);
  pColors->addWidget(m_pBtnWarning, 1, 1, Qt::AlignLeft);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pColors);
  pLayout->addWidget(m_pButtons);
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VDiagPanelDlg::SetSettings(const DiagPanelSettings& settings, ColorRef crColor) {
  // Kept whole, so that fields this dialog does not show come back unchanged from Settings().
  m_given = settings;
  m_pUseStaticColor->setChecked(settings.m_bUseStaticColor);
  m_pBtnColor->SetColor(crColor);
  m_pBtnWarning->SetColor(settings.m_crWarning);
}

DiagPanelSettings VDiagPanelDlg::Settings() const {
  DiagPanelSettings s = m_given;
  s.m_bUseStaticColor = m_pUseStaticColor->isChecked();
  s.m_crWarning = m_pBtnWarning->GetColor();
  return s;
}

// The panel's colour is returned apart from the settings, since SetSettings took it as a separate
// argument.
ColorRef VDiagPanelDlg::Color() const { return m_pBtnColor->GetColor(); }
