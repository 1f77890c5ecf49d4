/*
 * Builds the clock dialog: a labelled colour button above three check boxes and OK/Cancel. The
 * settings travel through Checks, which pairs each check box with one flag of the settings object
 * it is handed; the colour travels apart, through the colour button. Settings starts from a copy
 * of what SetSettings gave, so every field the dialog does not show comes back unchanged.
 */
#include "gauges/ui/VClockDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/kit/VColorButton.h"
#include "gauges/ui/DialogChecks.h"

VClockDlg::VClockDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pUseUniqueColor(new QCheckBox(QStringLiteral("Use Unique Color"), this)),
      m_pShowDate(new QCheckBox(QStringLiteral("Show Date"), this)),
      m_pShowAmPm(new QCheckBox(QStringLiteral("Show AM/PM"), this)),
      m_pColor(new VColorButton(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Clock"));

  auto* pColorLabel = new QLabel(QStringLiteral("Choose Color"), this);
  pColorLabel->setBuddy(m_pColor);
  auto* pColorRow = new QHBoxLayout;
  pColorRow->addWidget(pColorLabel);
  pColorRow->addWidget(m_pColor);
  pColorRow->addStretch(1);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pColorRow);
  pLayout->addWidget(m_pUseUniqueColor);
  pLayout->addWidget(m_pShowDate);
  pLayout->addWidget(m_pShowAmPm);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VClockDlg::SetSettings(const ClockPanelSettings& settings, ColorRef crColor) {
  m_given = settings;
  // Checks is built over m_given here, so Load works on the flags of the settings just given.
  Checks(m_given).Load();
  m_pColor->SetColor(crColor);
}

ClockPanelSettings VClockDlg::Settings() const {
  // Built over the copy s, not m_given: Save touches only the three paired flags of s, and m_given
  // stays as given.
  ClockPanelSettings s = m_given;
  Checks(s).Save();
  return s;
}

ColorRef VClockDlg::Color() const { return m_pColor->GetColor(); }

DialogChecks VClockDlg::Checks(ClockPanelSettings& s) const {
  return {{m_pUseUniqueColor, &s.m_bUseStaticColor}, {m_pShowDate, &s.m_bShowDate}, {m_pShowAmPm, &s.m_bShowAmPm}};
}
