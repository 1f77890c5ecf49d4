/*
 * Lays out the transmission dialog (two check boxes, the alignment group, the colour chooser and
 * OK/Cancel) and moves TransmissionSettings through it. SetSettings keeps a copy and fills the
 * controls; Settings() returns that copy with only the two show flags, the alignment and Use
 * Unique Color taken from the controls, so fields the dialog has no control for pass through
 * unchanged.
 */
#include "gauges/ui/VTransmissionDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/ui/kit/VColorChooser.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"

VTransmissionDlg::VTransmissionDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pShowSelected(new QCheckBox(QStringLiteral("Show Gear Selected"), this)),
      m_pShowAttained(new QCheckBox(QStringLiteral("Show Gear Attained"), this)),
      m_pAlignment(new VAlignmentRadios),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Transmission Indicator Properties"));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pShowSelected);
  pLayout->addWidget(m_pShowAttained);
  pLayout->addWidget(ParameterDialogLayout::AlignmentGroup(this, m_pAlignment));
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VTransmissionDlg::SetSettings(const TransmissionSettings& settings, ColorRef crColor) {
  m_given = settings;
  m_pShowSelected->setChecked(settings.m_bShowSelected);
  m_pShowAttained->setChecked(settings.m_bShowAttained);
  // For this panel the alignment lives in m_nFontFormat; Settings() writes the chosen alignment
  // back to the same field.
  m_pAlignment->SetAlignment(settings.m_nFontFormat);
  m_pColor->SetColor(crColor);
  m_pColor->SetUseUniqueColor(settings.m_bUseStaticColor);
}

TransmissionSettings VTransmissionDlg::Settings() const {
  TransmissionSettings s = m_given;
  s.m_bShowSelected = m_pShowSelected->isChecked();
  s.m_bShowAttained = m_pShowAttained->isChecked();
  s.m_nFontFormat = m_pAlignment->Alignment(m_given.m_nFontFormat);
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return s;
}

ColorRef VTransmissionDlg::Color() const { return m_pColor->Color(); }
