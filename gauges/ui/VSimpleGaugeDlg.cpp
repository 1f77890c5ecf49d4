/*
 * Builds the simple gauge's properties dialog and moves settings between a SimpleGaugeSettings and
 * its controls. SetSettings keeps a copy of what it is given and loads the list, radios, check
 * boxes and colour chooser from it. Settings starts from that copy and overwrites only what the
 * controls hold, so every field the dialog does not show passes through unchanged. The protected
 * constructor lets a derived dialog choose the list mode and add controls below the check boxes.
 */
#include "gauges/ui/VSimpleGaugeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/ShellGlobals.h"
#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

// The title and the colour hook are set only here, not in the protected constructor that a derived
// dialog uses.
VSimpleGaugeDlg::VSimpleGaugeDlg(QWidget* pParent) : VSimpleGaugeDlg(pParent, VParameterListBox::Mode::Single) {
  setWindowTitle(QStringLiteral("Simple Gauge Properties"));
  // A colour chosen is a change of the screen, whatever becomes of this dialog.
  connect(m_pColor, &VColorChooser::ColorChosen, this, [] { g_bScreenModified = true; });
}

VSimpleGaugeDlg::VSimpleGaugeDlg(QWidget* pParent, VParameterListBox::Mode listMode)
    : QDialog(pParent),
      m_listMode(listMode),
      m_pList(new VParameterListBox(listMode, this)),
      m_pAlignment(new VAlignmentRadios),
      m_pShowSpot(new QCheckBox(QStringLiteral("Show Warning Lamp"), this)),
      m_pShowName(new QCheckBox(QStringLiteral("Show Gauge Name"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_pShowUnit(new QCheckBox(QStringLiteral("Show Unit"), this)),
      m_pShowGraph(new QCheckBox(QStringLiteral("Show Graph"), this)),
      m_pUseAbbreviation(new QCheckBox(QStringLiteral("Use Abbreviation"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pBelowChecks(new QVBoxLayout),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  m_pList->setMinimumSize(220, 260);
  m_pBelowChecks->setContentsMargins(0, 0, 0, 0);
  ParameterDialogLayout::Build(
      *this, m_pList, m_pAlignment,
      {m_pShowSpot, m_pShowName, m_pShowValue, m_pShowUnit, m_pShowGraph, m_pUseAbbreviation, m_pShowInMetric},
      m_pBelowChecks, m_pColor, m_pButtons);
}

void VSimpleGaugeDlg::SetSettings(const SimpleGaugeSettings& settings, ColorRef crColor) {
  m_given = settings;
  // In other list modes the list is not set here, and Settings keeps the given PID.
  if (m_listMode == VParameterListBox::Mode::Single) m_pList->SetPid(settings.m_wPid);
  m_pAlignment->SetAlignment(settings.m_nFormat);
  // Checks binds the boxes to m_given; Load copies its seven flags into them.
  Checks(m_given).Load();
  m_pColor->SetColor(crColor);
  m_pColor->SetUseUniqueColor(settings.m_bUseStaticColor);
}

SimpleGaugeSettings VSimpleGaugeDlg::Settings() const {
  SimpleGaugeSettings s = m_given;
  if (m_listMode == VParameterListBox::Mode::Single) s.m_wPid = m_pList->Pid();
  s.m_nFormat = m_pAlignment->Alignment(m_given.m_nFormat);
  // Checks(s) binds the boxes to the copy s, so Save writes the flags there and m_given stays as
  // it was.
  Checks(s).Save();
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return s;
}

ColorRef VSimpleGaugeDlg::Color() const { return m_pColor->Color(); }

void VSimpleGaugeDlg::AddBelowChecks(QLayout* pLayout, QWidget* pFocus) {
  m_pBelowChecks->addLayout(pLayout);
  // Tab order runs from the last check box into what was added below it.
  setTabOrder(m_pShowInMetric, pFocus);
}

// Each pair holds a pointer to a flag of s, so the result must be used while s lives.
DialogChecks VSimpleGaugeDlg::Checks(SimpleGaugeSettings& s) const {
  return {{m_pShowSpot, &s.m_bShowSpot},        {m_pShowName, &s.m_bShowName},
          {m_pShowValue, &s.m_bShowValue},      {m_pShowUnit, &s.m_bShowUnit},
          {m_pShowGraph, &s.m_bShowGraph},      {m_pUseAbbreviation, &s.m_bShowAbbreviation},
          {m_pShowInMetric, &s.m_bShowInMetric}};
}
