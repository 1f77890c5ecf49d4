/*
 * Moves MultiBar settings between a MultiBarSettings and the dialog's controls. SetSettings keeps
 * the given settings in m_given and loads each control from them. Settings starts from a copy of
 * m_given, so any field no control shows passes through unchanged, and overwrites only what the
 * controls hold. Checks pairs each check box with its flag, so loading and saving share one table.
 */
#include "gauges/ui/VMultiBarDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>

#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VMultiBarDlg::VMultiBarDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Multiple, this)),
      m_pAlignment(new VAlignmentRadios),
      m_pShowName(new QCheckBox(QStringLiteral("Show Gauge Name"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_pShowUnit(new QCheckBox(QStringLiteral("Show Unit"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("MultiBar Properties"));
  m_pList->setMinimumSize(220, 260);

  ParameterDialogLayout::Build(*this, m_pList, m_pAlignment, {m_pShowName, m_pShowValue, m_pShowUnit, m_pShowInMetric},
                               nullptr, m_pColor, m_pButtons);
}

void VMultiBarDlg::SetSettings(const MultiBarSettings& settings, ColorRef crColor) {
  m_given = settings;
  m_pAlignment->SetAlignment(settings.m_nFontFormat);
  Checks(m_given).Load();
  m_pList->SetPids(settings.m_pids);
  m_pColor->SetColor(crColor);
  m_pColor->SetUseUniqueColor(settings.m_bUseStaticColor);
}

MultiBarSettings VMultiBarDlg::Settings() const {
  MultiBarSettings s = m_given;
  // Passing the given alignment lets the radios hand it back unchanged when none of them is
  // chosen.
  s.m_nFontFormat = m_pAlignment->Alignment(m_given.m_nFontFormat);
  Checks(s).Save();
  // An empty choice goes through PanelPidList::OrDefault rather than being stored as an empty
  // list.
  s.m_pids = PanelPidList::OrDefault(m_pList->Pids());
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return s;
}

ColorRef VMultiBarDlg::Color() const { return m_pColor->Color(); }

// Bound to m_given, the table loads the boxes; bound to a copy, it saves into that copy. A flag
// added here is therefore read and written alike.
DialogChecks VMultiBarDlg::Checks(MultiBarSettings& s) const {
  return {{m_pShowName, &s.m_bShowName},
          {m_pShowUnit, &s.m_bShowUnit},
          {m_pShowValue, &s.m_bShowValue},
          {m_pShowInMetric, &s.m_bShowInMetric}};
}
