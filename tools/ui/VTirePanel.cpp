#include "tools/ui/VTirePanel.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/ui/PanelDrawing.h"
#include "tools/TirePanelGeometry.h"
#include "tools/TireStatusText.h"
#include "tools/ui/VTirePanelDlg.h"
#include "vehicle/tires/TTireTable.h"

namespace {

// What the pressures and states shown start as: values no sensor entry holds.
constexpr std::optional<float> kNotShownPressure = -1.0f;
constexpr uint8_t kNotShownStatus = 254;

// The widest pressure shown: the tire monitor reports up to 153 psi, three digits.
const QString kWidestPressure = QStringLiteral("888");

// The pixel height of the pressures: a row's, lowered where three digits would not fit the room
// beside the disc with a pixel to spare at each side; at least 1.
int PressureHeight(int nRowHeight, int nBox) {
  const int nRoom = nBox - 2;
  int nHeight = std::max(1, nRowHeight);
  const auto width = [](int h) { return QFontMetrics(PanelDrawing::Font(h)).horizontalAdvance(kWidestPressure); };
  const int nWidth = width(nHeight);
  if (nWidth <= nRoom) return nHeight;
  // About the height that fits, then down to the first that does.
  nHeight = std::max(1, static_cast<int>(static_cast<int64_t>(nHeight) * std::max(nRoom, 0) / nWidth));
  while (nHeight > 1 && width(nHeight) > nRoom) --nHeight;
  return nHeight;
}

}  // namespace

VTirePanel::VTirePanel(const PanelOrigin& origin) : VSettingsPanel(origin) {
  m_fShownPressure.fill(kNotShownPressure);
  m_byShownStatus.fill(kNotShownStatus);
}

VTirePanel::~VTirePanel() = default;

bool VTirePanel::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  m_fShownPressure.fill(kNotShownPressure);
  m_byShownStatus.fill(kNotShownStatus);
  LoadLayout();
  // Its ticks run on until the panel goes, as ever: a tick only reads.
  StartTimer(kTimerMs, TimerAtDelete::RunsOn);
  return true;
}

void VTirePanel::CopyFrom(const VTirePanel& other) {
  VSettingsPanel::CopyFrom(other);
  m_nRowsUsed = other.m_nRowsUsed;
}

// ---------------------------------------------------------------------------------------------
// The layout and the timer

void VTirePanel::LoadLayout() {
  m_stamp = TireLayoutFile::CurrentStamp();
  m_nSaveCount = TireLayoutFile::SaveCount();
  // Shown once the handler that loads has returned, never in the middle of a paint or a tick.
  const QtUserInterface::DeferMessages defer;
  const TireLayoutFile::Source source = TireLayoutFile::Load(m_layout, !m_bLoadReported);
  if (source != TireLayoutFile::Source::MainFile) m_bLoadReported = true;
  m_nRowsUsed = source == TireLayoutFile::Source::None ? 1 : TirePanelGeometry::RowsFor(m_layout, m_nRowsUsed);
}

void VTirePanel::OnTimer() {
  bool changed = false;
  if (TireLayoutFile::SaveCount() != m_nSaveCount || TireLayoutFile::CurrentStamp() != m_stamp) {
    const TireLayout before = m_layout;
    const int rowsBefore = m_nRowsUsed;
    LoadLayout();
    changed = m_layout != before || m_nRowsUsed != rowsBefore;
  }
  if (g_pTireTable) {
    const auto records = g_pTireTable->CurrentRecords();
    for (size_t i = 0; i < m_layout.m_bySlots.size(); ++i) {
      const uint8_t slot = m_layout.m_bySlots[i];
      if (slot >= records.size()) continue;
      const TireSensorRecord& r = records[slot];
      const std::optional<float> pressure = r.m_bHasPressure ? std::optional<float>(r.m_fPressure) : std::nullopt;
      if (pressure != m_fShownPressure[i] || r.m_byStatus != m_byShownStatus[i]) changed = true;
      m_fShownPressure[i] = pressure;
      m_byShownStatus[i] = r.m_byStatus;
    }
  }
  if (changed) {
    m_bRedrawAll = true;
    update();
  }
}

// ---------------------------------------------------------------------------------------------
// Painting

void VTirePanel::OnPaint(QPainter& dc) {
  const QRect client = rect();
  dc.fillRect(client, ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor)));
  const std::vector<TirePanelGeometry::Cell> cells =
      TirePanelGeometry::Cells(client.width(), client.height(), m_nRowsUsed, m_layout, m_settings.m_bShowIcon,
                               m_settings.m_bShowValue, m_settings.m_bDetachTowed);
  if (cells.empty()) return;

  // The pressures are as high as a row, unless three digits would then be cut at the disc or the
  // cell's edge: a cut pressure would read as another.
  const int nRowHeight = TirePanelGeometry::RowHeight(client.height(), m_nRowsUsed);
  const int nRoom = cells.front().text.Width();
  if (m_bFontDirty || nRowHeight != m_nFontRowHeight || nRoom != m_nFontRoom) {
    m_font = PanelDrawing::Font(PressureHeight(nRowHeight, nRoom));
    m_nFontRowHeight = nRowHeight;
    m_nFontRoom = nRoom;
    m_bFontDirty = false;
  }

  const auto records =
      g_pTireTable ? g_pTireTable->CurrentRecords() : std::array<TireSensorRecord, TTireTable::kSlotCount>{};
  dc.save();
  dc.setClipRect(client, Qt::IntersectClip);
  dc.setFont(m_font);
  const QColor text = ColorRefToQColor(EnsureDefaultPalette().m_crData);
  for (const TirePanelGeometry::Cell& cell : cells) {
    const TireSensorRecord& r = records[cell.slot];
    if (m_settings.m_bShowIcon) {
      const QRect disc = PanelDrawing::ToQRect(cell.disc);
      if (!disc.isEmpty()) {
        dc.setPen(QPen(Qt::black, 1));
        dc.setBrush(ColorRefToQColor(ColorRef(TireStatusText::StatusColor(r.m_byStatus))));
        dc.drawEllipse(disc.adjusted(0, 0, -1, -1));
      }
    }
    // A sensor without a pressure reading shows none.
    if (m_settings.m_bShowValue && r.m_bHasPressure) {
      const std::string value = TireStatusText::Reading(true, r.m_fPressure);
      // Centred at the top of its rectangle and cut to it: a wide number never covers the disc.
      const QRect box = PanelDrawing::ToQRect(cell.text);
      dc.save();
      dc.setClipRect(box, Qt::IntersectClip);
      dc.setPen(text);
      dc.drawText(box, static_cast<int>(Qt::AlignHCenter | Qt::AlignTop), QString::fromStdString(value));
      dc.restore();
    }
  }
  dc.restore();
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTirePanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) {
  VTirePanelDlg dlg(this);
  dlg.SetSettings(m_settings, m_crExplicit);
  if (RunModal(dlg) != QDialog::Accepted) return;
  m_settings = dlg.Settings();
  m_crExplicit = dlg.Color();
  m_bRedrawAll = true;
  m_bFontDirty = true;
  update();
  g_bScreenModified = true;
}

void VTirePanel::OnLButtonDblClk(unsigned nFlags, QPoint point) { OnRButtonUp(nFlags, point); }
