/*
 * Keeps a fuel tank's fill point for the tank minder panel and works out the panel's values from
 * it. The constructor fills at the current meters. It then reads the trip file, or names and
 * writes a new one; a pasted panel does neither here. Last it moves the starts that wait for a
 * first meter reading and computes the values. The double click and the properties change the fill
 * point through SaveNewStart, which keeps a change only when the trip file was written. Each tick
 * recomputes the values and repaints only when the items shown differ from the last paint.
 */
#include "gauges/ui/VTankMinder.h"

#include <QPainter>

#include "app/ShellGlobals.h"
#include "gauges/TripFile.h"
#include "gauges/ui/TripPanelPainter.h"
#include "gauges/ui/TripPanelSupport.h"
#include "gauges/ui/VTankMinderDlg.h"

VTankMinder::VTankMinder(const PanelOrigin& origin) : VSettingsPanel(origin) {
  // Filling first gives m_start and m_unread values whatever follows; a successful load overwrites
  // them.
  FillAtMeters();
  if (!origin.IsNew()) {
    LoadTripFile();
  } else if (!origin.IsPasted()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    SaveTripFile();
  }
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  TakeFirstReadings(meters);
  // Computed here so the panel has values before its first tick.
  m_values = TankTrip::Compute(m_start, m_settings, meters, RecentEconomyNow());
}

VTankMinder::~VTankMinder() = default;

std::string VTankMinder::NewTripFileName(const std::tm& now) {
  // The callback tells NewName whether a candidate name is taken. A name is taken by a file with
  // the trip file suffix, or by a tank minder already on the screen.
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
  // The base settings include the trip file name, so both panels share one file.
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
  UnreadMeters waits;
  // On success the starts that wait come from the file as well.
  if (TripFile::Load(TripFilePath(), m_start, &problem, &waits)) {
    m_unread = waits;
    return;
  }
  FillAtMeters();
  TripPanelSupport::ReportError(kLoadFailedText + problem, kLoadFailedCaption);
  // The new fill is written once, so that the tank counted from it survives the next start.
  if (TripPanelSupport::FreeForNewStart(TripFilePath())) SaveTripFile();
}

void VTankMinder::FillAtMeters() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  m_start = TankTrip::FillAt(meters);
  m_unread = UnreadMeters::Of(meters);
}

void VTankMinder::TakeFirstReadings(const MeterReading& meters) {
  // Only a start that moved is written, so a tick with no new reading writes nothing.
  if (m_unread.MoveToFirstReadings(m_start, meters)) SaveTripFile();
}

bool VTankMinder::SaveTripFile() {
  if (m_settings.m_strFileName.empty()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    // The name is part of the panel's settings, so the screen is marked modified.
    g_bScreenModified = true;
  }
  const std::string path = TripFilePath();
  return TripPanelSupport::SaveTripFile(path, m_start, m_unread);
}

// Only the two tank sizes are taken from sizes. On a failed save every field changed here is put
// back, so the panel keeps the start its file holds.
bool VTankMinder::SaveNewStart(const TankStart& start, const UnreadMeters& waits, const TankMinderSettings& sizes) {
  const TankStart startBefore = m_start;
  const UnreadMeters waitsBefore = m_unread;
  const double dSizeBefore = m_settings.m_dTankSize;
  const double dSizeMetricBefore = m_settings.m_dTankSizeMetric;
  m_start = start;
  m_unread = waits;
  m_settings.m_dTankSize = sizes.m_dTankSize;
  m_settings.m_dTankSizeMetric = sizes.m_dTankSizeMetric;
  if (SaveTripFile()) return true;
  m_start = startBefore;
  m_unread = waitsBefore;
  m_settings.m_dTankSize = dSizeBefore;
  m_settings.m_dTankSizeMetric = dSizeMetricBefore;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Timer, fill

void VTankMinder::OnTimer() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  // A meter that had no reading at the fill has its first: the tank counts from it.
  TakeFirstReadings(meters);
  // Values are recomputed every tick; the paint waits for a change in the items.
  m_values = TankTrip::Compute(m_start, m_settings, meters, RecentEconomyNow());
  // A paint when the texts shown change.
  if (TankTrip::Items(m_settings, m_values) != m_painted) update();
}

std::optional<RecentEconomy> VTankMinder::RecentEconomyNow() {
  // A read with no economy keeps the last one, so a gap in the value store does not blank the
  // figures.
  if (std::optional<RecentEconomy> recent = TankTrip::ReadRecentEconomy()) m_lastRecent = recent;
  return m_lastRecent;
}

void VTankMinder::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { FillTank(); }

void VTankMinder::FillTank() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  // A fill whose save fails leaves the values and the display as they were.
  if (!SaveNewStart(TankTrip::FillAt(meters), UnreadMeters::Of(meters), m_settings)) return;
  // A successful fill forces a full redraw with new fonts.
  m_values = TankTrip::AfterFill(m_settings, RecentEconomyNow(), m_values.bRecentEconomy, meters);
  m_bRedrawAll = true;
  m_bFontDirty = true;
  update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VTankMinder::OnPaint(QPainter& dc) {
  // Stored as the reference the timer compares against.
  m_painted = TankTrip::Items(m_settings, m_values);
  TripPanelPainter::PaintPanel(dc, *this, *m_painted, TripPanelPainter::ArrangementOf(m_settings));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTankMinder::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTankMinder::RunPropertiesDialog() {
  VTankMinderDlg dlg(this);
  // The dialog's size and level are whole numbers on the side m_bShowInMetric gives.
  const auto numbers =
      TankTrip::ForDialog(m_start, m_settings, m_settings.m_bShowInMetric, TripPanelSupport::CurrentMeters());
  dlg.m_nTankSize = numbers.nSize;
  dlg.m_nLevel = numbers.nLevel;
  RunSettingsDialog(dlg, [&] {
    // The size and the level entered, on the side the dialog showed last.
    const MeterReading meters = TripPanelSupport::CurrentMeters();
    TankStart start = m_start;
    TankMinderSettings sizes = m_settings;
    // Only numbers the user typed reach ApplyDialog; a number the dialog only displayed goes as
    // none.
    TankTrip::ApplyDialog(start, sizes, m_settings.m_bShowInMetric,
                          dlg.m_bSizeEntered ? std::optional(dlg.m_nTankSize) : std::nullopt,
                          dlg.m_bLevelEntered ? std::optional(dlg.m_nLevel) : std::nullopt, meters);
    // A fill replaces the start that ApplyDialog set, but keeps the size it set.
    if (dlg.m_bFill) start = TankTrip::FillAt(meters);
    // A fill, or a level typed, counts from the meters as they stand.
    const UnreadMeters now = UnreadMeters::Of(meters);
    UnreadMeters waits = m_unread;
    if (dlg.m_bFill) waits = now;
    // ORs in the gallons flag of the meters now and keeps every other wait as it was.
    if (dlg.m_bLevelEntered || dlg.m_bSizeEntered) waits.bGallons = waits.bGallons || now.bGallons;
    if (!SaveNewStart(start, waits, sizes)) return;
    // Values are reset only after a fill that was saved; a new size or level shows at the next
    // tick.
    if (dlg.m_bFill) m_values = TankTrip::AfterFill(m_settings, RecentEconomyNow(), m_values.bRecentEconomy, meters);
  });
}
