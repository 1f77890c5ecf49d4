/*
 * Runs the trip odometer panel. It keeps a start point (m_start) and the meters still waiting for
 * a first reading (m_unread), writes both to the trip file, and recomputes m_trip from them and
 * the current meters. That happens at construction, on every timer tick and after every reset.
 * Resets go through SaveNewStart, which keeps a new start only if the trip file took it; only
 * after that is the finished trip appended to the history. Each paint records the items it drew in
 * m_painted, so the timer asks for a paint only when they differ.
 */
#include "gauges/ui/VOdometer.h"

#include <QPainter>

#include "app/ShellGlobals.h"
#include "gauges/TripHistory.h"
#include "gauges/ui/TripPanelPainter.h"
#include "gauges/ui/TripPanelSupport.h"
#include "gauges/ui/VOdometerDlg.h"

VOdometer::VOdometer(const PanelOrigin& origin) : VSettingsPanel(origin) {
  // A start at the meters comes first, so every branch below has a start to compute from,
  // including a pasted panel that reads no file here.
  StartAtMeters();
  if (!origin.IsNew()) {
    LoadTripFile();
  } else if (!origin.IsPasted()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    CreateHistoryFile();
    SaveTripFile();
  }
  // One reading feeds both the first-reading step and the trip, so the two agree.
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  TakeFirstReadings(meters);
  m_trip = OdometerTrip::Compute(m_start, meters);
}

VOdometer::~VOdometer() = default;

std::string VOdometer::NewTripFileName(const std::tm& now) {
  // A candidate name counts as taken when a file of that name exists, when its history file's name
  // exists, or when another odometer panel already uses it.
  return TripFile::NewName(kNamePrefix, kNameSuffix, now, [](const std::string& name) {
    if (TripPanelSupport::AnythingNamed(name) || TripPanelSupport::AnythingNamed(TripHistory::FileNameFor(name)))
      return true;
    for (const VPanel* pPanel : g_panelList)
      if (const auto* pOdometer = dynamic_cast<const VOdometer*>(pPanel))
        if (pOdometer->m_settings.m_strFileName == name) return true;
    return false;
  });
}

bool VOdometer::CreatePanel(QWidget* pParent) {
  // The timer starts only once the widget exists; a failed creation leaves no timer running.
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(OdometerTrip::kTimerMs);
  return true;
}

void VOdometer::CopyFrom(const VOdometer& other) {
  VSettingsPanel::CopyFrom(other);
  // Besides the settings, the start, the waiting meters and the trip are copied, so the pasted
  // panel shows the same figures from its first paint.
  m_start = other.m_start;
  m_unread = other.m_unread;
  m_trip = other.m_trip;
}

// ---------------------------------------------------------------------------------------------
// The trip file and the history

void VOdometer::LoadTripFile() {
  std::string problem;
  UnreadMeters waits;
  if (TripFile::Load(m_settings.m_strFileName, m_start, &problem, &waits)) {
    m_unread = waits;
    return;
  }
  // Whatever the failed load left in m_start and m_unread is replaced by a start at the current
  // meters.
  StartAtMeters();
  // A file that is not there starts the trip without a word; one that failed is told.
  if (!problem.empty())
    TripPanelSupport::ReportError(
        "Failed to load Trip file " + m_settings.m_strFileName + ", defaulting values" + problem, kLoadFailedCaption);
  // The new start is written once, so that the trip counted from it survives the next start.
  if (TripPanelSupport::FreeForNewStart(m_settings.m_strFileName)) SaveTripFile();
}

void VOdometer::StartAtMeters() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  m_start = OdometerTrip::StartAt(meters);
  m_unread = UnreadMeters::Of(meters);
}

void VOdometer::TakeFirstReadings(const MeterReading& meters) {
  // MoveToFirstReadings returns true when a waiting start moved; only then is the file written, so
  // a tick that brings nothing new writes nothing.
  if (m_unread.MoveToFirstReadings(m_start, meters)) SaveTripFile();
}

bool VOdometer::SaveTripFile() {
  // A panel without a name gets one here. The screen is marked modified because the name is part
  // of its saved settings, and the history file is made before the first save.
  if (m_settings.m_strFileName.empty()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    g_bScreenModified = true;
    CreateHistoryFile();
  }
  return TripPanelSupport::SaveTripFile(m_settings.m_strFileName, m_start, m_unread);
}

bool VOdometer::CreateHistoryFile() {
  return !m_settings.m_strFileName.empty() && TripHistory::Create(HistoryFileName());
}

std::string VOdometer::HistoryFileName() const { return TripHistory::FileNameFor(m_settings.m_strFileName); }

bool VOdometer::SaveNewStart(const OdometerStart& start, const UnreadMeters& waits) {
  // The old values are kept so that a failed save can restore them. The panel then goes on with
  // the trip it had, as if no reset were asked.
  const OdometerStart before = m_start;
  const UnreadMeters waitsBefore = m_unread;
  m_start = start;
  m_unread = waits;
  if (SaveTripFile()) return true;
  m_start = before;
  m_unread = waitsBefore;
  return false;
}

void VOdometer::AppendHistoryLine(const OdometerValues& finished, bool bMetric) {
  // Append fills error when it fails; the message is shown only while something by the history's
  // name still exists.
  SaveError error;
  // A history the user removed stays removed; one that is there and does not take the line is said.
  if (!TripHistory::Append(HistoryFileName(), TripHistory::Line(finished, bMetric, TripHistory::Today()), &error) &&
      TripPanelSupport::AnythingNamed(HistoryFileName()))
    TripPanelSupport::ReportError(error.Text() + "\nThe trip that ended is not in its history.",
                                  TripFile::kSaveFailureCaption);
}

// ---------------------------------------------------------------------------------------------
// Timer, reset

void VOdometer::OnTimer() {
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  // A meter that had no reading when the trip started has its first: the trip counts from it.
  TakeFirstReadings(meters);
  // m_painted is empty before the first paint, so the comparison below differs and the first tick
  // always asks for a paint.
  m_trip = OdometerTrip::Compute(m_start, meters);
  // A paint when the texts shown change: the distance and the fuel to a tenth, the time to the minute.
  if (OdometerTrip::Items(m_settings, m_trip) != m_painted) update();
}

void VOdometer::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) {
  if (m_settings.m_bLocked) return;
  // The trip is taken before the reset so that the history line holds the figures the user saw.
  const OdometerValues finished = m_trip;
  const MeterReading meters = TripPanelSupport::CurrentMeters();
  if (!SaveNewStart(OdometerTrip::StartAt(meters), UnreadMeters::Of(meters))) return;
  AppendHistoryLine(finished, m_settings.m_bShowInMetric);
  // The zeroed trip shows at once; the next tick computes from the new start.
  m_trip = OdometerValues{};
  // Forces a full redraw with the font worked out again, as after a properties change.
  m_bRedrawAll = true;
  m_bFontDirty = true;
  update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VOdometer::OnPaint(QPainter& dc) {
  // Set at paint time, so each timer tick compares against what was actually drawn.
  m_painted = OdometerTrip::Items(m_settings, m_trip);
  TripPanelPainter::PaintPanel(dc, *this, *m_painted, TripPanelPainter::ArrangementOf(m_settings));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VOdometer::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VOdometer::RunPropertiesDialog() {
  VOdometerDlg dlg(this);
  // Reset Trip writes its history line from this copy after the dialog has closed, so the dialog
  // gets the trip as shown.
  dlg.m_trip = m_trip;
  RunSettingsDialog(dlg, [&] {
    // The settings carry the trip file chosen.
    if (dlg.m_bFileChanged) {
      // LoadTripFile reads the newly chosen file's start and waiting meters; the current readings
      // are then applied to any start still waiting.
      LoadTripFile();
      TakeFirstReadings(TripPanelSupport::CurrentMeters());
    }
    switch (dlg.m_reset) {
      case VOdometerDlg::Reset::None:
        break;
      case VOdometerDlg::Reset::Trip: {
        const MeterReading meters = TripPanelSupport::CurrentMeters();
        // The unit system comes from m_settings, which by now holds the Show In Metric choice from
        // the dialog.
        if (SaveNewStart(OdometerTrip::StartAt(meters), UnreadMeters::Of(meters)))
          AppendHistoryLine(dlg.m_trip, m_settings.m_bShowInMetric);
        break;
      }
      case VOdometerDlg::Reset::DayOne:
        // A day-one start has no waiting meters and writes no history line.
        SaveNewStart(OdometerTrip::DayOne(), UnreadMeters{});
        break;
    }
    // Recomputed in every case, so the figures follow a newly loaded file or a new start at once.
    m_trip = OdometerTrip::Compute(m_start, TripPanelSupport::CurrentMeters());
  });
}
