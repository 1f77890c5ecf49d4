#pragma once
// The tank minder (panel type 'A'): from the fuel used since the tank was last filled it shows the
// fuel left, the range to an empty tank and the economy that range rests on, in English or metric
// units (TankTrip does the arithmetic). The meters at the last fill are kept in the panel's trip
// file (TripFile).
//
// - A new panel gets a trip file name of its own (Tnk<A><B>.trp, the file that name with ".xml"),
//   fills its tank at the meters and writes its trip file at once. A pasted panel takes the copied
//   panel's trip file and makes none of its own. A panel read from a screen file reads its trip
//   file; without one it says "Failed to load Trip file, defaulting values" and starts from a full
//   tank at the meters, written at once where nothing is in the way. A tank filled while a meter
//   had never been read counts from that meter's first reading, in this run or a later one (the
//   trip file says which starts wait), and shows "--" for every figure resting on a meter never
//   read; its economy (and the range) counts the distance and the fuel from the later one's first
//   reading.
// - A double click fills the tank (there is no lock). The fill point is kept only when it was
//   saved; a save that fails is reported.
// - Its 500 ms timer repaints when a text it shows has changed (the items, as rounded).
// - The properties (VTankMinderDlg) also set the tank's size and the fuel in it now, and fill it.
//
// User-interface thread only.

#include <optional>
#include <string>
#include <vector>

#include "gauges/TankMinderSettings.h"
#include "gauges/TankTrip.h"
#include "gauges/UnreadMeters.h"
#include "gauges/ui/VSettingsPanel.h"

class QPainter;

class VTankMinder : public VSettingsPanel<TankMinderSettings> {
  Q_OBJECT

public:
  static constexpr const char* kNamePrefix = "Tnk";
  static constexpr const char* kNameSuffix = ".trp";
  // The trip file is the name followed by this.
  static constexpr const char* kFileSuffix = ".xml";
  static constexpr const char* kLoadFailedText = "Failed to load Trip file, defaulting values";
  static constexpr const char* kLoadFailedCaption = "Tyrna Load Error";

  explicit VTankMinder(const PanelOrigin& origin);
  ~VTankMinder() override;

  bool CreatePanel(QWidget* pParent) override;
  // The properties (VTankMinderDlg).
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  // Fill Tank.
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the shared settings and every one of the tank minder's, the trip file included
  // (the copy shares the copied panel's tank), the fill point and the values shown.
  void CopyFrom(const VTankMinder& other);

  // One tick of the timer: works the tank out and repaints when a text shown changed. A meter that had no
  // reading at the fill moves the fill point by its first reading (UnreadMeters).
  void OnTimer() override;

  // The fill point from the trip file, with the starts that wait for a first reading; when it
  // cannot be read the user is told, the tank is full at the meters and that fill is written once
  // where nothing is in the way (TripPanelSupport::FreeForNewStart).
  void LoadTripFile();
  // A fill at the meters as they stand (a new tank, or one whose file did not load).
  void FillAtMeters();
  // Moves the starts that wait by the meters' first readings, and saves them when one moved.
  void TakeFirstReadings(const MeterReading& meters);
  // Writes the fill point and the starts that wait (a panel without a trip file name gets a new
  // one); a failure is reported. True when saved.
  bool SaveTripFile();
  std::string TripFilePath() const { return m_settings.m_strFileName + kFileSuffix; }

  // The new trip file name for a panel made at local time now.
  static std::string NewTripFileName(const std::tm& now);

  TankStart m_start;
  UnreadMeters m_unread;                           // the meters that held no reading when the start was taken from them
  TankValues m_values;                             // as shown
  std::optional<std::vector<TripItem>> m_painted;  // the items as the last paint drew them
  // The last recent economy the value store had: kept while it has none.
  std::optional<RecentEconomy> m_lastRecent;

protected:
  void OnPaint(QPainter& dc) override;

private:
  void RunPropertiesDialog();
  // Sets the fill point, the starts of it that wait and the tank's sizes, kept only when the fill
  // point was saved.
  bool SaveNewStart(const TankStart& start, const UnreadMeters& waits, const TankMinderSettings& sizes);
  void FillTank();
  // The recent economy now, or the last one read while the value store has none.
  std::optional<RecentEconomy> RecentEconomyNow();
};
