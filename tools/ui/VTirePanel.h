#pragma once
// The tire panel (panel type 'B'): a plan of the vehicle's tires, up to five axles of four
// positions, as Tire-Data.xml lays them out. Each laid-out position shows its sensor's status as
// a disc (grey no report, green OK, yellow CAUTION, red ALARM, white no sensor assigned) and its
// pressure in psi, in the palette's Gauge Text colour, as high as a row where three digits fit
// beside the disc, else as high as lets them fit. The panel draws as many rows as the layout's
// last axle with a sensor; "Detach Towed Vehicle" leaves axles 4 and 5 out. A new panel is made
// wide enough for the pressures of the usual layouts.
//
// The layout is read when the panel is created and again when Tire-Data.xml changes (the tire
// status dialog's OK, or an edit from outside), never while painting. A layout that cannot be
// read is reported once per panel, after the handler that found it has returned.
//
// Its 300 ms timer compares the pressure and status of every laid-out sensor with what it showed
// and repaints when one changed. The properties (right click or double click) are
// VTirePanelDlg.
//
// User-interface thread only; it reads the tire table (g_pTireTable) and never writes it.

#include <array>

#include "gauges/ui/VSettingsPanel.h"
#include "tools/TireLayout.h"
#include "tools/TireLayoutFile.h"
#include "tools/TirePanelSettings.h"

class QPainter;

class VTirePanel : public VSettingsPanel<TirePanelSettings> {
  Q_OBJECT

public:
  static constexpr int kTimerMs = 300;

  explicit VTirePanel(const PanelOrigin& origin);
  ~VTirePanel() override;

  // Creates the panel on the view, reads the layout and starts the timer.
  bool CreatePanel(QWidget* pParent) override;
  // The properties (VTirePanelDlg); a double click opens them too.
  void OnRButtonUp(unsigned nFlags, QPoint point) override;
  void OnLButtonDblClk(unsigned nFlags, QPoint point) override;

  // Paste Gauge: the shared settings, the tire panel's own and the rows it draws.
  void CopyFrom(const VTirePanel& other);

  // One tick of the timer: reads the layout again when the file changed, and asks for a paint
  // when the layout or a shown sensor's pressure or status changed.
  void OnTimer() override;

  // Reads Tire-Data.xml (its copy when it cannot be read); the first failure is reported.
  void LoadLayout();
  const TireLayout& Layout() const { return m_layout; }
  int RowsUsed() const { return m_nRowsUsed; }

protected:
  void OnPaint(QPainter& dc) override;

private:
  TireLayout m_layout;
  int m_nRowsUsed = 1;
  // What the last tick saw at each position (row-major); values no sensor holds until then.
  std::array<float, TireLayout::kSpots> m_fShownPressure;
  std::array<uint8_t, TireLayout::kSpots> m_byShownStatus;
  // The file as the layout was read from it.
  TireLayoutFile::Stamp m_stamp;
  unsigned m_nSaveCount = 0;
  bool m_bLoadReported = false;
  // The row height and the room for a pressure m_font was made for.
  int m_nFontRowHeight = -1;
  int m_nFontRoom = -1;
};
