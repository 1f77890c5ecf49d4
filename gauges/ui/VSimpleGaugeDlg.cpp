#include "gauges/ui/VSimpleGaugeDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>

#include "app/ShellGlobals.h"
#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VSimpleGaugeDlg::VSimpleGaugeDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Single, this)),
      m_pAlignment(new VAlignmentRadios),
      m_pShowSpot(new QCheckBox(QStringLiteral("Show Warning Lamp"), this)),
      m_pShowName(new QCheckBox(QStringLiteral("Show Gauge Name"), this)),
      m_pShowValue(new QCheckBox(QStringLiteral("Show Value"), this)),
      m_pShowUnit(new QCheckBox(QStringLiteral("Show Unit"), this)),
      m_pShowGraph(new QCheckBox(QStringLiteral("Show Graph"), this)),
      m_pUseAbbreviation(new QCheckBox(QStringLiteral("Use Abbreviation"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Simple Gauge Properties"));
  m_pList->setMinimumSize(220, 260);

  ParameterDialogLayout::Build(
      *this, m_pList, m_pAlignment,
      {m_pShowSpot, m_pShowName, m_pShowValue, m_pShowUnit, m_pShowGraph, m_pUseAbbreviation, m_pShowInMetric}, nullptr,
      m_pColor, m_pButtons);
  // A colour chosen is a change of the screen, whatever becomes of this dialog.
  connect(m_pColor, &VColorChooser::ColorChosen, this, [] { g_bScreenModified = true; });
}

int VSimpleGaugeDlg::DoModalEx(ColorRef crColor, int nPid, const std::function<int()>& runModal) {
  m_crColor = crColor;
  m_nPid = nPid;
  UpdateData(false);
  return runModal ? runModal() : int(QDialog::Rejected);
}

void VSimpleGaugeDlg::UpdateData(bool bSaveAndValidate) {
  const DialogChecks checks = {{m_pShowGraph, &m_bShowGraph},      {m_pShowName, &m_bShowName},
                               {m_pShowSpot, &m_bShowSpot},        {m_pShowUnit, &m_bShowUnit},
                               {m_pShowValue, &m_bShowValue},      {m_pUseAbbreviation, &m_bUseAbbreviation},
                               {m_pShowInMetric, &m_bShowInMetric}};
  if (bSaveAndValidate) {
    checks.Save();
    m_nAlignment = m_pAlignment->Index();
    m_crColor = m_pColor->Color();
    m_nPid = m_pList->Pid();
    m_bUseStaticColor = m_pColor->UseUniqueColor();
    return;
  }
  checks.Load();
  m_pAlignment->SetIndex(m_nAlignment);
  m_pColor->SetColor(m_crColor);
  m_pList->SetPid(static_cast<uint16_t>(m_nPid));
  m_pColor->SetUseUniqueColor(m_bUseStaticColor);
}
