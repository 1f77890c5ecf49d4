/*
 * The tire panel's settings dialog ties four check boxes to four bool fields of TirePanelSettings
 * through DialogChecks, and adds a colour button. SetSettings keeps the given settings and loads
 * the boxes from them. Settings() starts from that kept copy and saves the boxes over the four
 * tied fields, so every other field comes back exactly as it was given.
 */
#include "tools/ui/VTirePanelDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/kit/VColorButton.h"
#include "gauges/ui/DialogChecks.h"

VTirePanelDlg::VTirePanelDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pShowIcon(new QCheckBox(QStringLiteral("Show Tire Icon"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Tire Pressure"), this)),
      m_pDetachTowed(new QCheckBox(QStringLiteral("Detach Towed Vehicle"), this)),
      m_pUseUniqueColor(new QCheckBox(QStringLiteral("Use Unique Color"), this)),
      m_pColor(new VColorButton(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Tire Gauge Settings"));

  auto* pColorLabel = new QLabel(QStringLiteral("Change Color"), this);
  pColorLabel->setBuddy(m_pColor);
  auto* pColorRow = new QHBoxLayout;
  pColorRow->addWidget(pColorLabel);
  pColorRow->addWidget(m_pColor);
  pColorRow->addStretch(1);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pShowIcon);
  pLayout->addWidget(m_pShowValue);
  pLayout->addWidget(m_pDetachTowed);
  pLayout->addLayout(pColorRow);
  pLayout->addWidget(m_pUseUniqueColor);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VTirePanelDlg::SetSettings(const TirePanelSettings& settings, ColorRef crColor) {
  m_given = settings;
  // The DialogChecks built over m_given copies each tied field into its box.
  Checks(m_given).Load();
  m_pColor->SetColor(crColor);
}

TirePanelSettings VTirePanelDlg::Settings() const {
  // Starting from m_given keeps any field that no check box covers.
  TirePanelSettings s = m_given;
  Checks(s).Save();
  return s;
}

ColorRef VTirePanelDlg::Color() const { return m_pColor->GetColor(); }

DialogChecks VTirePanelDlg::Checks(TirePanelSettings& s) const {
  // Each box is paired with the address of its field in s, so s must still exist while the
  // returned DialogChecks is used; callers use it at once.
  return {{m_pShowIcon, &s.m_bShowIcon},
          {m_pShowValue, &s.m_bShowValue},
          {m_pDetachTowed, &s.m_bDetachTowed},
          {m_pUseUniqueColor, &s.m_bUseStaticColor}};
}
