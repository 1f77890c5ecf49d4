#include "gauges/ui/VTankMinder.h"

#include <QPainter>

#include "app/ShellGlobals.h"
#include "gauges/TripFile.h"
#include "gauges/ui/TripPanelPainter.h"
#include "gauges/ui/TripPanelSupport.h"
#include "gauges/ui/VTankMinderDlg.h"

VTankMinder::VTankMinder(const PanelOrigin& origin) : VSettingsPanel(origin) {
  FillAtMeters();
  if (!origin.IsNew()) {
    LoadTripFile();
  } else if (!origin.IsPasted()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    SaveTripFile();
  }
  m_values = TankTrip::Compute(m_start, m_settings, TripPanelSupport::CurrentMeters(), RecentEconomyNow());
}

VTankMinder::~VTankMinder() = default;

std::string VTankMinder::NewTripFileName(const std::tm& now) {
  return TripFile::NewName(kNamePrefix, kNameSuffix, now, [](const std::string& name) {
    if (TripPanelSupport::AnythingNamed(name + kFileSuffix)) return true;
    for (const VPanel* pPanel : g_panelList)
      if (const auto* pTank = dynamic_cast<const VTankMinder*>(pPanel))
        if (pTank->m_settings.m_strFileName == name) return true;
    return false;
  });
}

bool VTankMinder::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(TankTrip::kTimerMs);
  return true;
}

void VTankMinder::CopyFrom(const VTankMinder& other) {
  VSettingsPanel::CopyFrom(other);
  m_start = other.m_start;
  m_unread = other.m_unread;
  m_values = other.m_values;
  m_lastRecent = other.m_lastRecent;
}

// ---------------------------------------------------------------------------------------------
// The trip file

void VTankMinder::LoadTripFile() {
  std::string problem;
  if (TripFile::Load(TripFilePath(), m_start, &problem)) {
    m_unread = UnreadMeters{};
    return;
  }
  FillAtMeters();
  TripPanelSupport::ReportError(kLoadFailedText + problem, kLoadFailedCaption);
}

void VTankMinder::FillAtMeters() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  m_start = TankTrip::FillAt(meters);
  m_unread = UnreadMeters::Of(meters);
}

bool VTankMinder::SaveTripFile() {
  if (m_settings.m_strFileName.empty()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    g_bScreenModified = true;
  }
  const std::string path = TripFilePath();
  return TripPanelSupport::SaveTripFile(path, m_start);
}

bool VTankMinder::SaveNewStart(const TankStart& start, const TankMinderSettings& sizes) {
  const TankStart startBefore = m_start;
  const double dSizeBefore = m_settings.m_dTankSize;
  const double dSizeMetricBefore = m_settings.m_dTankSizeMetric;
  m_start = start;
  m_settings.m_dTankSize = sizes.m_dTankSize;
  m_settings.m_dTankSizeMetric = sizes.m_dTankSizeMetric;
  if (SaveTripFile()) return true;
  m_start = startBefore;
  m_settings.m_dTankSize = dSizeBefore;
  m_settings.m_dTankSizeMetric = dSizeMetricBefore;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Timer, fill

void VTankMinder::OnTimer() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  // A meter that had no reading at the fill has its first: the tank counts from it.
  if (m_unread.MoveToFirstReadings(m_start, meters)) SaveTripFile();
  m_values = TankTrip::Compute(m_start, m_settings, meters, RecentEconomyNow());
  // A paint when the texts shown change.
  if (TankTrip::Items(m_settings, m_values) != m_painted) update();
}

std::optional<RecentEconomy> VTankMinder::RecentEconomyNow() {
  if (std::optional<RecentEconomy> recent = TankTrip::ReadRecentEconomy()) m_lastRecent = recent;
  return m_lastRecent;
}

void VTankMinder::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { FillTank(); }

void VTankMinder::FillTank() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  if (!SaveNewStart(TankTrip::FillAt(meters), m_settings)) return;
  m_unread = UnreadMeters::Of(meters);
  m_values = TankTrip::AfterFill(m_settings, RecentEconomyNow(), m_values.bRecentEconomy);
  m_bRedrawAll = true;
  m_bFontDirty = true;
  update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VTankMinder::OnPaint(QPainter& dc) {
  m_painted = TankTrip::Items(m_settings, m_values);
  TripPanelPainter::PaintPanel(dc, *this, *m_painted, TripPanelPainter::ArrangementOf(m_settings));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTankMinder::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTankMinder::RunPropertiesDialog() {
  VTankMinderDlg dlg(this);
  const auto numbers =
      TankTrip::ForDialog(m_start, m_settings, m_settings.m_bShowInMetric, TripPanelSupport::CurrentMeters());
  dlg.m_nTankSize = numbers.nSize;
  dlg.m_nLevel = numbers.nLevel;
  RunSettingsDialog(dlg, [&] {
    // The size and the level entered, on the side the dialog showed last.
    const MeterReading meters = TripPanelSupport::CurrentMeters();
    TankStart start = m_start;
    TankMinderSettings sizes = m_settings;
    TankTrip::ApplyDialog(start, sizes, m_settings.m_bShowInMetric,
                          dlg.m_bSizeEntered ? std::optional(dlg.m_nTankSize) : std::nullopt,
                          dlg.m_bLevelEntered ? std::optional(dlg.m_nLevel) : std::nullopt, meters);
    if (dlg.m_bFill) start = TankTrip::FillAt(meters);
    if (!SaveNewStart(start, sizes)) return;
    // A fill, or a level typed, counts from the meters as they stand.
    const UnreadMeters now = UnreadMeters::Of(meters);
    if (dlg.m_bFill) m_unread = now;
    if (dlg.m_bLevelEntered || dlg.m_bSizeEntered) m_unread.bGallons = m_unread.bGallons || now.bGallons;
    if (dlg.m_bFill) m_values = TankTrip::AfterFill(m_settings, RecentEconomyNow(), m_values.bRecentEconomy);
  });
}
