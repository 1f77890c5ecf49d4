/*
 * Lays out the histogram dialog: the parameter list, beside it the update-rate edit and the metric
 * box, below them the colour chooser and OK/Cancel. The values live in member fields rather than
 * in the controls. SetSettings fills the fields and pushes them into the controls with
 * UpdateData(false); OK reaches accept, which pulls them back with UpdateData(true) and closes
 * only when the rate parses. Settings and Color read the fields alone, so after Cancel they return
 * what SetSettings gave.
 */
#include "gauges/ui/VHistogramDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <string>

#include "app/ui/kit/VColorChooser.h"
#include "app/ui/kit/VParameterListBox.h"
#include "gauges/HistogramSettings.h"
#include "platform/UserInterface.h"

VHistogramDlg::VHistogramDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pList(new VParameterListBox(VParameterListBox::Mode::Multiple, this)),
      m_pRate(new QLineEdit(this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Histogram Properties"));
  m_pList->setMinimumSize(220, 260);
  // Digits only, as a number edit takes them.
  m_pRate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pRate));
  m_pRate->setMaximumWidth(60);

  auto* pRate = new QHBoxLayout;
  pRate->addWidget(new QLabel(QStringLiteral("Update Rate"), this));
  pRate->addWidget(m_pRate);
  pRate->addWidget(new QLabel(QStringLiteral("Seconds"), this));
  pRate->addStretch(1);

  auto* pSide = new QVBoxLayout;
  pSide->addLayout(pRate);
  pSide->addWidget(m_pShowInMetric);
  pSide->addStretch(1);

  auto* pTop = new QHBoxLayout;
  pTop->addWidget(m_pList, 1);
  pTop->addLayout(pSide);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  // Wired to this class's accept rather than QDialog's, so the rate is checked before the dialog
  // can close.
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &VHistogramDlg::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void VHistogramDlg::SetSettings(const HistogramSettings& settings, ColorRef crColor) {
  // Kept whole so that Settings carries over the fields the dialog has no control for.
  m_given = settings;
  m_pids = settings.m_pids;
  m_crColor = crColor;
  m_nUpdateRate = settings.m_nScanRate;
  m_bShowInMetric = settings.m_bShowInMetric;
  m_bUseStaticColor = settings.m_bUseStaticColor;
  UpdateData(false);
}

HistogramSettings VHistogramDlg::Settings() const {
  HistogramSettings s = m_given;
  // An empty choice of parameters is replaced by OrDefault's default list.
  s.m_pids = PanelPidList::OrDefault(m_pids);
  s.m_nScanRate = m_nUpdateRate;
  s.m_bShowInMetric = m_bShowInMetric;
  s.m_bUseStaticColor = m_bUseStaticColor;
  return s;
}

bool VHistogramDlg::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    m_pList->SetPids(m_pids);
    m_pRate->setText(QString::number(m_nUpdateRate));
    m_pShowInMetric->setChecked(m_bShowInMetric);
    m_pColor->SetColor(m_crColor);
    m_pColor->SetUseUniqueColor(m_bUseStaticColor);
    return true;
  }
  unsigned nRate = 0;
  // The validator lets only digits through, yet an empty edit still reaches here; ParseScanRate
  // decides which of the three cases each text falls in.
  const std::string text = m_pRate->text().toStdString();
  switch (HistogramSettings::ParseScanRate(text, nRate)) {
    case HistogramSettings::RateInput::Ok:
      break;
    case HistogramSettings::RateInput::NotANumber:
      ShowMessageBox("Enter a positive integer.", "Tyrna", MB_ICONWARNING);
      m_pRate->setFocus();
      // Returning before the assignments below leaves every field, the parameters and colour
      // included, as it was before OK.
      return false;
    case HistogramSettings::RateInput::OutOfRange:
      ShowMessageBox("Enter an integer between " + std::to_string(HistogramSettings::kMinScanRate) + " and " +
                         std::to_string(HistogramSettings::kMaxScanRate) + ".",
                     "Tyrna", MB_ICONWARNING);
      m_pRate->setFocus();
      // With the refused number selected, typing replaces it.
      m_pRate->selectAll();
      return false;
  }
  // Only past the rate check are the fields overwritten, and then all of them together.
  m_pids = m_pList->Pids();
  m_nUpdateRate = nRate;
  m_bShowInMetric = m_pShowInMetric->isChecked();
  m_crColor = m_pColor->Color();
  m_bUseStaticColor = m_pColor->UseUniqueColor();
  return true;
}

void VHistogramDlg::accept() {
  // A refused rate keeps the dialog open, its prompt already shown by UpdateData.
  if (UpdateData(true)) QDialog::accept();
}
