/*
 * Builds the tank minder's properties dialog. UpdateData moves the settings, the colour, the tank
 * size and the level between the dialog's fields and its controls: true reads the controls, false
 * fills them. m_nTankSize and m_nLevel must be set before SetSettings, since filling the controls
 * writes them into the edits. OK and Fill Tank read the controls back through the overridden
 * accept, which keeps the dialog open when a typed number is refused. m_bSizeEntered and
 * m_bLevelEntered tell the caller which numbers were typed, and m_bFill whether Fill Tank closed
 * the dialog. Switching units converts both numbers and relabels the controls.
 */
#include "gauges/ui/VTankMinderDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/kit/TypedNumberEdit.h"
#include "app/ui/kit/VColorChooser.h"
#include "gauges/TankTrip.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VLayoutRadios.h"

VTankMinderDlg::VTankMinderDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pAlignment(new VAlignmentRadios),
      m_pLayout(new VLayoutRadios),
      m_pShowCaptions(new QCheckBox(QStringLiteral("Show Captions"), this)),
      m_pShowUnits(new QCheckBox(QStringLiteral("Show Units"), this)),
      m_pShowRange(new QCheckBox(QStringLiteral("Show Distance"), this)),
      m_pShowFuel(new QCheckBox(QStringLiteral("Show Fuel Remaining"), this)),
      m_pShowMpg(new QCheckBox(QStringLiteral("Show MPG"), this)),
      m_pSize(new QLineEdit(this)),
      m_pLevel(new QLineEdit(this)),
      m_pSizeUnit(new QLabel(QStringLiteral("Gal."), this)),
      m_pLevelUnit(new QLabel(QStringLiteral("Gal."), this)),
      m_pUseRolling(new QCheckBox(QStringLiteral("Calculate Using Recent MPG"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pFillTank(new QPushButton(QStringLiteral("Fill Tank"), this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Tank Minder Properties"));
  // Not auto-default, so it never becomes the button that Enter presses while it has focus.
  m_pFillTank->setAutoDefault(false);
  for (QLineEdit* pEdit : {m_pSize, m_pLevel}) pEdit->setMaximumWidth(80);

  auto* pShown = new QVBoxLayout;
  for (QCheckBox* pCheck : {m_pShowRange, m_pShowFuel, m_pShowMpg}) pShown->addWidget(pCheck);
  auto* pShownBox = new QGroupBox(QStringLiteral("Items"), this);
  pShownBox->setLayout(pShown);

  auto* pTank = new QGridLayout;
  pTank->addWidget(new QLabel(QStringLiteral("Tank Size"), this), 0, 0);
  pTank->addWidget(m_pSize, 0, 1);
  pTank->addWidget(m_pSizeUnit, 0, 2);
  pTank->addWidget(new QLabel(QStringLiteral("Current Level"), this), 1, 0);
  pTank->addWidget(m_pLevel, 1, 1);
  pTank->addWidget(m_pLevelUnit, 1, 2);
  pTank->addWidget(m_pUseRolling, 2, 0, 1, 3);
  pTank->addWidget(m_pFillTank, 3, 0);
  auto* pTankBox = new QGroupBox(QStringLiteral("Tank"), this);
  pTankBox->setLayout(pTank);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(ParameterDialogLayout::AlignmentGroup(this, m_pAlignment));
  pLeft->addWidget(ParameterDialogLayout::Group(this, "Layout", m_pLayout));
  for (QCheckBox* pCheck : {m_pShowCaptions, m_pShowUnits, m_pShowInMetric}) pLeft->addWidget(pCheck);
  pLeft->addStretch(1);

  auto* pRight = new QVBoxLayout;
  pRight->addWidget(pShownBox);
  pRight->addWidget(pTankBox);

  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft);
  pTop->addLayout(pRight);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  // accepted goes to this class's accept, so the controls are read and checked before closing;
  // rejected closes without reading them.
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &VTankMinderDlg::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pShowInMetric, &QCheckBox::clicked, this, &VTankMinderDlg::OnShowInMetric);
  connect(m_pFillTank, &QPushButton::clicked, this, &VTankMinderDlg::OnFillTank);
  // Only what the user types counts; numbers put in by the dialog do not.
  connect(m_pSize, &QLineEdit::textEdited, this, [this] { m_bSizeEntered = true; });
  connect(m_pLevel, &QLineEdit::textEdited, this, [this] { m_bLevelEntered = true; });
}

void VTankMinderDlg::SetLabels() {
  // Labels follow m_settings.m_bShowInMetric, not the box, so they change only once OnShowInMetric
  // has stored the new side.
  const bool m = m_settings.m_bShowInMetric;
  m_pShowMpg->setText(m ? QStringLiteral("Show L/100Km") : QStringLiteral("Show MPG"));
  m_pSizeUnit->setText(m ? QStringLiteral("Lit.") : QStringLiteral("Gal."));
  m_pLevelUnit->setText(m_pSizeUnit->text());
  m_pUseRolling->setText(m ? QStringLiteral("Use Recent L/100Km") : QStringLiteral("Use Recent MPG"));
}

bool VTankMinderDlg::ReadNumber(QLineEdit* pEdit, int& value) {
  // Accepts whole numbers from 0 to kMaxDialogNumber. On a refusal value keeps what it held, and
  // false stops the save.
  const auto typed = TypedNumberEdit::TakeInteger(pEdit, 0, TankTrip::kMaxDialogNumber, TypedNumber::Holder::Signed);
  if (!typed) return false;
  value = static_cast<int>(*typed);
  return true;
}

void VTankMinderDlg::SetSettings(const TankMinderSettings& settings, ColorRef crColor) {
  m_settings = settings;
  m_crColor = crColor;
  UpdateData(false);
}

// Each pair points at a flag of m_settings, so Load and Save move all seven flags at once.
DialogChecks VTankMinderDlg::Checks() {
  TankMinderSettings& s = m_settings;
  return {{m_pShowCaptions, &s.m_bShowCaptions}, {m_pShowUnits, &s.m_bShowUnits}, {m_pShowRange, &s.m_bShowRange},
          {m_pShowFuel, &s.m_bShowFuel},         {m_pShowMpg, &s.m_bShowMpg},     {m_pUseRolling, &s.m_bUseRollingMpg},
          {m_pShowInMetric, &s.m_bShowInMetric}};
}

bool VTankMinderDlg::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    // Only typed numbers are read, so an untouched edit cannot fail. A failure returns before any
    // check box or colour is saved, so nothing changes halfway.
    if (m_bSizeEntered && !ReadNumber(m_pSize, m_nTankSize)) return false;
    if (m_bLevelEntered && !ReadNumber(m_pLevel, m_nLevel)) return false;
    Checks().Save();
    m_settings.m_nFontFormat = m_pAlignment->Alignment(m_settings.m_nFontFormat);
    m_settings.m_bLayoutHorizontal = m_pLayout->IsHorizontal();
    m_crColor = m_pColor->Color();
    m_settings.m_bUseStaticColor = m_pColor->UseUniqueColor();
    return true;
  }
  Checks().Load();
  m_pAlignment->SetAlignment(m_settings.m_nFontFormat);
  m_pLayout->SetHorizontal(m_settings.m_bLayoutHorizontal);
  m_pColor->SetColor(m_crColor);
  m_pColor->SetUseUniqueColor(m_settings.m_bUseStaticColor);
  m_pSize->setText(QString::number(m_nTankSize));
  m_pLevel->setText(QString::number(m_nLevel));
  // setText raises no textEdited, and the flags are cleared here, so only later typing counts.
  m_bSizeEntered = false;
  m_bLevelEntered = false;
  SetLabels();
  return true;
}

void VTankMinderDlg::OnShowInMetric() {
  // From the numbers last put in: whatever was typed since is dropped.
  const bool bToLiters = !m_settings.m_bShowInMetric;
  // bToLiters is the side switched to; both numbers convert by the same rule.
  m_nTankSize = TankTrip::ConvertForDialog(m_nTankSize, bToLiters);
  m_nLevel = TankTrip::ConvertForDialog(m_nLevel, bToLiters);
  m_settings.m_bShowInMetric = bToLiters;
  m_pSize->setText(QString::number(m_nTankSize));
  m_pLevel->setText(QString::number(m_nLevel));
  m_bSizeEntered = false;
  m_bLevelEntered = false;
  SetLabels();
  // Saving now stores the boxes, alignment, layout and colour as they stand. Both entered flags
  // are clear, so no number is read and the save cannot fail.
  UpdateData(true);
}

void VTankMinderDlg::OnFillTank() {
  // Set before accept so that the caller sees a fill; a refused typed number keeps the dialog
  // open.
  m_bFill = true;
  accept();
  // Refused: the fill waits for the next OK or Fill Tank.
  if (result() != QDialog::Accepted) m_bFill = false;
}

void VTankMinderDlg::accept() {
  // A refused entry keeps the dialog open.
  if (!UpdateData(true)) return;
  QDialog::accept();
}
