#include "gauges/ui/VOdometer.h"

#include <QPainter>

#include "app/ShellGlobals.h"
#include "gauges/TripHistory.h"
#include "gauges/ui/TripPanelPainter.h"
#include "gauges/ui/TripPanelSupport.h"
#include "gauges/ui/VOdometerDlg.h"

VOdometer::VOdometer(const PanelOrigin& origin) : VSettingsPanel(origin) {
  m_start = OdometerTrip::StartAt(TripPanelSupport::CurrentMeters());
  if (!origin.IsNew()) {
    LoadTripFile();
  } else if (!origin.IsPasted()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    CreateHistoryFile();
    SaveTripFile();
  }
  m_trip = OdometerTrip::Compute(m_start, TripPanelSupport::CurrentMeters());
}

VOdometer::~VOdometer() = default;

std::string VOdometer::NewTripFileName(const std::tm& now) {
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
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(OdometerTrip::kTimerMs);
  return true;
}

void VOdometer::CopyFrom(const VOdometer& other) {
  VSettingsPanel::CopyFrom(other);
  m_start = other.m_start;
  m_trip = other.m_trip;
  m_last = other.m_last;
}

// ---------------------------------------------------------------------------------------------
// The trip file and the history

void VOdometer::LoadTripFile() {
  std::string problem;
  if (TripFile::Load(m_settings.m_strFileName, m_start, &problem)) return;
  m_start = OdometerTrip::StartAt(TripPanelSupport::CurrentMeters());
  // A file that is not there starts the trip without a word; one that failed is told.
  if (!problem.empty())
    TripPanelSupport::ReportError(
        "Failed to load Trip file " + m_settings.m_strFileName + ", defaulting values" + problem, kLoadFailedCaption);
}

bool VOdometer::SaveTripFile() {
  if (m_settings.m_strFileName.empty()) {
    m_settings.m_strFileName = NewTripFileName(TripPanelSupport::LocalNow());
    g_bScreenModified = true;
    CreateHistoryFile();
  }
  return TripPanelSupport::SaveTripFile(m_settings.m_strFileName, m_start);
}

bool VOdometer::CreateHistoryFile() {
  return !m_settings.m_strFileName.empty() && TripHistory::Create(HistoryFileName());
}

std::string VOdometer::HistoryFileName() const { return TripHistory::FileNameFor(m_settings.m_strFileName); }

bool VOdometer::SaveNewStart(const OdometerStart& start) {
  const OdometerStart before = m_start;
  m_start = start;
  if (SaveTripFile()) return true;
  m_start = before;
  return false;
}

void VOdometer::AppendHistoryLine(const OdometerValues& finished, bool bMetric) {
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
  m_trip = OdometerTrip::Compute(m_start, TripPanelSupport::CurrentMeters());
  if (!OdometerTrip::ShouldRepaint(m_last, m_trip)) return;
  m_last = m_trip;
  update();
}

void VOdometer::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) {
  if (m_settings.m_bLocked) return;
  const OdometerValues finished = m_trip;
  if (!SaveNewStart(OdometerTrip::StartAt(TripPanelSupport::CurrentMeters()))) return;
  AppendHistoryLine(finished, m_settings.m_bShowInMetric);
  m_trip = OdometerValues{};
  m_bRedrawAll = true;
  m_bFontDirty = true;
  update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VOdometer::OnPaint(QPainter& dc) {
  TripPanelPainter::PaintPanel(dc, *this, OdometerTrip::Items(m_settings, m_trip),
                               TripPanelPainter::ArrangementOf(m_settings));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VOdometer::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VOdometer::RunPropertiesDialog() {
  VOdometerDlg dlg(this);
  dlg.m_trip = m_trip;
  RunSettingsDialog(dlg, [&] {
    // The settings carry the trip file chosen.
    if (dlg.m_bFileChanged) LoadTripFile();
    switch (dlg.m_reset) {
      case VOdometerDlg::Reset::None:
        break;
      case VOdometerDlg::Reset::Trip:
        if (SaveNewStart(OdometerTrip::StartAt(TripPanelSupport::CurrentMeters())))
          AppendHistoryLine(dlg.m_trip, m_settings.m_bShowInMetric);
        break;
      case VOdometerDlg::Reset::DayOne:
        SaveNewStart(OdometerTrip::DayOne());
        break;
    }
    m_trip = OdometerTrip::Compute(m_start, TripPanelSupport::CurrentMeters());
  });
}
