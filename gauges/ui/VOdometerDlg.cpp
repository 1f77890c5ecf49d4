/*
 * Builds the Odometer Properties dialog and carries settings and trip actions between it and the
 * panel. SetSettings copies the given settings into m_settings and loads the controls from them.
 * Settings copies m_settings and overlays what the controls hold, so the trip file chosen through
 * Change Data File comes back in it. Reset Trip and Start From Day One record m_reset and accept,
 * so the panel's apply step acts on them. Change Data File only replaces the name in m_settings
 * and sets m_bFileChanged. View History opens the history of whatever file m_settings names at
 * that moment.
 */
#include "gauges/ui/VOdometerDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/kit/VColorChooser.h"
#include "gauges/TripFile.h"
#include "gauges/TripHistory.h"
#include "gauges/ui/DialogChecks.h"
#include "gauges/ui/ParameterDialogLayout.h"
#include "gauges/ui/VAlignmentRadios.h"
#include "gauges/ui/VLayoutRadios.h"
#include "platform/AtomicFile.h"
#include "platform/UserInterface.h"

VOdometerDlg::VOdometerDlg(QWidget* pParent)
    : QDialog(pParent),
      m_pAlignment(new VAlignmentRadios),
      m_pLayout(new VLayoutRadios),
      m_pShowCaptions(new QCheckBox(QStringLiteral("Show Captions"), this)),
      m_pShowUnits(new QCheckBox(QStringLiteral("Show Units"), this)),
      m_pShowMiles(new QCheckBox(QStringLiteral("Show Distance"), this)),
      m_pShowFuel(new QCheckBox(QStringLiteral("Show Fuel Used"), this)),
      m_pShowHours(new QCheckBox(QStringLiteral("Show Run Time"), this)),
      m_pShowMpg(new QCheckBox(QStringLiteral("Show MPG"), this)),
      m_pShowSpeed(new QCheckBox(QStringLiteral("Show Average Speed"), this)),
      m_pLocked(new QCheckBox(QStringLiteral("Locked"), this)),
      m_pShowInMetric(new QCheckBox(QStringLiteral("Show In Metric"), this)),
      m_pColor(new VColorChooser(this)),
      m_pResetTrip(new QPushButton(QStringLiteral("Reset Trip"), this)),
      m_pViewHistory(new QPushButton(QStringLiteral("View History"), this)),
      m_pDayOne(new QPushButton(QStringLiteral("Start From Day One"), this)),
      m_pChangeDataFile(new QPushButton(QStringLiteral("Change Data File"), this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Odometer Properties"));
  // The buttons act at once; none of them is the default that Enter presses.
  for (QPushButton* pButton : {m_pResetTrip, m_pViewHistory, m_pDayOne, m_pChangeDataFile})
    pButton->setAutoDefault(false);

  // The item checks sit in their own "Items" group beside the general options.
  auto* pShown = new QVBoxLayout;
  for (QCheckBox* pCheck : {m_pShowMiles, m_pShowFuel, m_pShowHours, m_pShowMpg, m_pShowSpeed})
    pShown->addWidget(pCheck);
  auto* pShownBox = new QGroupBox(QStringLiteral("Items"), this);
  pShownBox->setLayout(pShown);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(ParameterDialogLayout::AlignmentGroup(this, m_pAlignment));
  pLeft->addWidget(ParameterDialogLayout::Group(this, "Layout", m_pLayout));
  for (QCheckBox* pCheck : {m_pShowCaptions, m_pShowUnits, m_pShowInMetric, m_pLocked}) pLeft->addWidget(pCheck);
  pLeft->addStretch(1);

  // A two-by-two grid: the two resets on the top row, the file and history actions below them.
  auto* pActions = new QGridLayout;
  pActions->addWidget(m_pResetTrip, 0, 0);
  pActions->addWidget(m_pDayOne, 0, 1);
  pActions->addWidget(m_pChangeDataFile, 1, 0);
  pActions->addWidget(m_pViewHistory, 1, 1);

  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft);
  pTop->addWidget(pShownBox);

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addLayout(pTop);
  pLayout->addLayout(pActions);
  pLayout->addWidget(m_pColor);
  pLayout->addWidget(m_pButtons);

  // OK and Cancel close the dialog; the action buttons above may also close it through accept().
  connect(m_pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_pResetTrip, &QPushButton::clicked, this, &VOdometerDlg::OnResetTrip);
  connect(m_pDayOne, &QPushButton::clicked, this, &VOdometerDlg::OnStartFromDayOne);
  connect(m_pChangeDataFile, &QPushButton::clicked, this, &VOdometerDlg::OnChangeDataFile);
  connect(m_pViewHistory, &QPushButton::clicked, this, &VOdometerDlg::OnViewHistory);
  // clicked fires only for a user's toggle, not for setChecked, so SetSettings relabels the box
  // itself.
  connect(m_pShowInMetric, &QCheckBox::clicked, this, &VOdometerDlg::OnShowInMetric);
}

void VOdometerDlg::SetSettings(const OdometerSettings& settings, ColorRef crColor) {
  m_settings = settings;
  // The boxes load from m_settings, and the Metric box must be set before LabelMpgCheck reads it.
  Checks(m_settings).Load();
  m_pAlignment->SetAlignment(settings.m_nFontFormat);
  m_pLayout->SetHorizontal(settings.m_bLayoutHorizontal);
  m_pColor->SetColor(crColor);
  m_pColor->SetUseUniqueColor(settings.m_bUseStaticColor);
  // Loading the checks emits no clicked, so the MPG label is set here to match the given metric
  // flag.
  LabelMpgCheck();
}

OdometerSettings VOdometerDlg::Settings() const {
  // Starting from m_settings carries the chosen trip file and every field that no control shows.
  OdometerSettings s = m_settings;
  Checks(s).Save();
  // With no radio chosen, the given alignment comes back unchanged.
  s.m_nFontFormat = m_pAlignment->Alignment(m_settings.m_nFontFormat);
  s.m_bLayoutHorizontal = m_pLayout->IsHorizontal();
  s.m_bUseStaticColor = m_pColor->UseUniqueColor();
  return s;
}

ColorRef VOdometerDlg::Color() const { return m_pColor->Color(); }

DialogChecks VOdometerDlg::Checks(OdometerSettings& s) const {
  return {
      {m_pShowCaptions, &s.m_bShowCaptions}, {m_pShowUnits, &s.m_bShowUnits}, {m_pShowMiles, &s.m_bShowMiles},
      {m_pShowFuel, &s.m_bShowFuel},         {m_pShowHours, &s.m_bShowHours}, {m_pShowMpg, &s.m_bShowMpg},
      {m_pShowSpeed, &s.m_bShowSpeed},       {m_pLocked, &s.m_bLocked},       {m_pShowInMetric, &s.m_bShowInMetric}};
}

void VOdometerDlg::LabelMpgCheck() {
  m_pShowMpg->setText(m_pShowInMetric->isChecked() ? QStringLiteral("Show L/100Km") : QStringLiteral("Show MPG"));
}

void VOdometerDlg::OnShowInMetric() { LabelMpgCheck(); }

// The box is read as it stands now, not as given, so ticking Locked in this dialog blocks the
// actions at once.
bool VOdometerDlg::RefusedAsLocked() {
  if (!m_pLocked->isChecked()) return false;
  ShowMessageBox(kLockedText, kErrorCaption, MB_OK);
  return true;
}

void VOdometerDlg::OnResetTrip() {
  if (RefusedAsLocked()) return;
  // Closing as OK runs the panel's apply step, which takes the other controls' settings along with
  // the reset.
  m_reset = Reset::Trip;
  accept();
}

void VOdometerDlg::OnStartFromDayOne() {
  if (RefusedAsLocked()) return;
  m_reset = Reset::DayOne;
  accept();
}

void VOdometerDlg::OnChangeDataFile() {
  if (RefusedAsLocked()) return;
  // The chooser accepts only the odometer's own file pattern and extension.
  FileChoice choice;
  choice.caption = "Open";
  // The chooser opens where the trip file lies (a relative name in the working folder).
  choice.initialPath = AbsolutePathOf(m_settings.m_strFileName);
  choice.filter = "TRP.XML Files (*.trp.xml)";
  choice.defaultExtension = "trp.xml";
  const auto chosen = GetUserInterface().ChooseFileToOpen(choice);
  if (!chosen) return;
  // Only a file that probes as the odometer's own kind is taken; any other Probe result is refused
  // and the old name is kept.
  if (TripFile::Probe(*chosen, TripFile::Kind::Odometer) != TripFile::Content::OwnKind) {
    ShowMessageBox(*chosen + " is not a trip odometer file; the trip file stays " + m_settings.m_strFileName + ".",
                   kErrorCaption, MB_OK);
    return;
  }
  // The dialog stays open. The new name reaches the panel only if OK is pressed later; Cancel
  // drops it.
  m_settings.m_strFileName = *chosen;
  m_bFileChanged = true;
}

void VOdometerDlg::OnViewHistory() {
  // The name comes from m_settings, so after Change Data File this shows the new file's history
  // even before OK. It is not refused while locked.
  GetUserInterface().ShowTextFile(TripHistory::FileNameFor(m_settings.m_strFileName));
}
