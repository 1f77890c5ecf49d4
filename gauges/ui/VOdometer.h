#pragma once
// The trip odometer (panel type '3'): since the start of a trip it shows the distance, the fuel
// used, the run time, the average speed and the economy, in English or metric units, worked out
// from the lifetime meters (OdometerTrip does the arithmetic). The start point is kept in the
// panel's trip file (TripFile) and every finished trip adds a line to the history file beside it
// (TripHistory).
//
// - A new panel gets a trip file name of its own (Odo<A><B>.trp.xml, never one another panel or
//   file has), starts its trip at the meters and writes its history file and its trip file at
//   once. A pasted panel takes the copied panel's trip file and makes none of its own. A panel
//   read from a screen file reads its trip file; without one (or with one it cannot read) its
//   trip starts at the meters, and that start is written at once where nothing is in the way. A
//   trip started while a meter had never been read counts from that meter's first reading, in
//   this run or a later one (the trip file says which starts wait), and shows "--" for every
//   figure resting on a meter never read; the average speed and the economy count both their
//   meters from the later one's first reading (the trip file keeps where they count from).
// - A double click resets the trip unless the panel is locked: the start point is saved and only
//   then the finished trip's line appended to the history. A save that fails is reported, and
//   the trip goes on from where it was.
// - Its 500 ms timer repaints when a text it shows has changed (the items, as rounded).
// - The properties (VOdometerDlg) also reset the trip, start it from the vehicle's first day,
//   attach the panel to another trip file of its kind and open the history.
//
// User-interface thread only.

#include <optional>
#include <string>
#include <vector>

#include "gauges/OdometerSettings.h"
#include "gauges/OdometerTrip.h"
#include "gauges/TripFile.h"
#include "gauges/UnreadMeters.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VOdometer : public VSettingsPanel<OdometerSettings> {
  Q_OBJECT

public:
  static constexpr const char* kNamePrefix = "Odo";
  static constexpr const char* kNameSuffix = ".trp.xml";
  static constexpr const char* kLoadFailedCaption = "Tyrna Load Error";

  explicit VOdometer(const PanelOrigin& origin);
  ~VOdometer() override;

  // Creates the panel on the view and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VOdometerDlg).
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  // The quick reset; nothing while locked.
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the shared settings and every one of the odometer's, the lock and the trip file
  // included (the copy shares the copied panel's trip), the start point and the trip.
  void CopyFrom(const VOdometer& other);

  // One tick of the timer: works the trip out and repaints when a text shown changed. A meter that had no
  // reading when the trip started moves the start by its first reading (UnreadMeters).
  void OnTimer() override;

  // The start point from the trip file, with the starts that wait for a first reading; from the
  // meters when it cannot be read. A file that is there and failed is told (a missing one is not),
  // naming the file kept (TripFile::Load); the new start is then written once where nothing is in
  // the way (TripPanelSupport::FreeForNewStart).
  void LoadTripFile();
  // A start at the meters as they stand (a new trip, or one whose file did not load).
  void StartAtMeters();
  // Moves the starts that wait by the meters' first readings, and saves them when one moved.
  void TakeFirstReadings(const MeterReading& meters);
  // Writes the start point and the starts that wait to the trip file (a panel without a trip file
  // name gets a new one, with its history file); a failure is reported. True when saved.
  bool SaveTripFile();
  // Makes the history file with its header unless something of its name exists.
  bool CreateHistoryFile();
  std::string HistoryFileName() const;

  // The new trip file name for a panel made at local time now.
  static std::string NewTripFileName(const std::tm& now);

  OdometerStart m_start;
  UnreadMeters m_unread;                           // the meters that held no reading when the start was taken from them
  OdometerValues m_trip;                           // as the last computation left it
  std::optional<std::vector<TripItem>> m_painted;  // the items as the last paint drew them

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
  // A new start point and the starts of it that wait, kept only when they were saved.
  bool SaveNewStart(const OdometerStart& start, const UnreadMeters& waits);
  void AppendHistoryLine(const OdometerValues& finished, bool bMetric);
};
