#include "tools/ui/VTirePanel.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>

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
constexpr float kNotShownPressure = -1.0f;
constexpr uint8_t kNotShownStatus = 254;

QRect ToQRect(const TirePanelGeometry::Box& box) { return QRect(box.left, box.top, box.Width(), box.Height()); }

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
    const auto records = g_pTireTable->GetRecords();
    for (size_t i = 0; i < m_layout.m_bySlots.size(); ++i) {
      const uint8_t slot = m_layout.m_bySlots[i];
      if (slot >= records.size()) continue;
      const TireSensorRecord& r = records[slot];
      if (r.m_fPressure != m_fShownPressure[i] || r.m_byStatus != m_byShownStatus[i]) changed = true;
      m_fShownPressure[i] = r.m_fPressure;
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

  // The pressures are as high as a row.
  const int nHeight = std::max(1, TirePanelGeometry::RowHeight(client.height(), m_nRowsUsed));
  if (m_bFontDirty || nHeight != m_nFontHeight) {
    m_font = PanelDrawing::Font(nHeight);
    m_nFontHeight = nHeight;
    m_bFontDirty = false;
  }

  const auto records =
      g_pTireTable ? g_pTireTable->GetRecords() : std::array<TireSensorRecord, TTireTable::kSlotCount>{};
  dc.save();
  dc.setClipRect(client, Qt::IntersectClip);
  dc.setFont(m_font);
  const QColor text = ColorRefToQColor(EnsureDefaultPalette().m_crData);
  for (const TirePanelGeometry::Cell& cell : cells) {
    const TireSensorRecord& r = records[cell.slot];
    if (m_settings.m_bShowIcon) {
      const QRect disc = ToQRect(cell.disc);
      if (!disc.isEmpty()) {
        dc.setPen(QPen(Qt::black, 1));
        dc.setBrush(ColorRefToQColor(ColorRef(TireStatusText::StatusColor(r.m_byStatus))));
        dc.drawEllipse(disc.adjusted(0, 0, -1, -1));
      }
    }
    if (m_settings.m_bShowValue) {
      char value[32];
      std::snprintf(value, sizeof value, "%.0f", static_cast<double>(r.m_fPressure));
      // Centred at the top of its rectangle and cut to it: a wide number never covers the disc.
      const QRect box = ToQRect(cell.text);
      dc.save();
      dc.setClipRect(box, Qt::IntersectClip);
      dc.setPen(text);
      dc.drawText(box, static_cast<int>(Qt::AlignHCenter | Qt::AlignTop), QString::fromLatin1(value));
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
