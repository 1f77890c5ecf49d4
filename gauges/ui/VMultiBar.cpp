/*
 * Draws one column per chosen parameter: the unit, value and name text bands, and a bar set from
 * the parameter's English value within its gauge range. ShownNow takes a snapshot of what each
 * column would show (defined or not, its value text, its bar top) from the same layout the paint
 * uses. OnPaint stores its snapshot in m_painted, and a timer tick repaints only when a fresh
 * snapshot differs from it.
 */
#include "gauges/ui/VMultiBar.h"

#include <QPainter>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/MultiBarLayout.h"
#include "gauges/PanelProperties.h"
#include "gauges/SeriesColors.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VMultiBarDlg.h"
#include "vehicle/catalog/VParameterList.h"

VMultiBar::VMultiBar(const PanelOrigin& origin) : VSettingsPanel(origin) {}

VMultiBar::~VMultiBar() = default;

bool VMultiBar::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(MultiBarLayout::kTimerMs);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Timer

void VMultiBar::OnTimer() {
  // A tick that changes neither a value text nor a bar top paints nothing.
  if (ShownNow() != m_painted) update();
}

VMultiBar::Shown VMultiBar::ShownNow() const {
  const PanelRect client = PanelDrawing::ToPanelRect(rect());
  const int nColumns = static_cast<int>(m_settings.m_pids.size());
  const auto g = MultiBarLayout::Compute(m_settings, client, nColumns);
  Shown shown(m_settings.m_pids.size());
  // With no parameters, or columns too narrow, every entry stays default, so nothing is marked
  // defined.
  if (nColumns == 0 || g.nColumnWidth == 0) return shown;
  for (size_t i = 0; i < shown.size(); ++i) {
    const VParameter* pDefinition = FindParameter(m_settings.m_pids[i]);
    // A pid missing from the catalogue leaves its column undefined; the paint then skips its texts
    // and bar.
    if (!pDefinition) continue;
    Column& column = shown[i];
    column.bDefined = true;
    if (m_settings.m_bShowValue)
      column.value = MultiBarLayout::ValueText(*pDefinition, pDefinition->ReadValue(m_settings.m_bShowInMetric));
    // The bar in English units; none for a value that is not there.
    if (const std::optional<float> fEnglish = pDefinition->ReadValue())
      column.barTop = MultiBarLayout::BarTop(*fEnglish, pDefinition->m_fGaugeMin, pDefinition->m_fGaugeMax, g.bars.nTop,
                                             g.bars.nBottom);
  }
  return shown;
}

// ---------------------------------------------------------------------------------------------
// Painting

void VMultiBar::OnPaint(QPainter& dc) {
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor));
  const VColorPalette& palette = EnsureDefaultPalette();
  const QRect qClient = rect();
  // Only a full redraw clears the whole panel; otherwise the unit and name stay as drawn, and each
  // bar area and value cell is cleared on its own below.
  if (m_bRedrawAll) dc.fillRect(qClient, back);

  const Shown shown = ShownNow();
  // Taken within the paint, so the timer compares against exactly what was drawn.
  m_painted = shown;
  const PanelRect client = PanelDrawing::ToPanelRect(qClient);
  const int nColumns = static_cast<int>(m_settings.m_pids.size());
  const auto g = MultiBarLayout::Compute(m_settings, client, nColumns);
  if (nColumns == 0 || g.nColumnWidth == 0) return;

  // The font is built once from this layout's row height and kept until m_bFontDirty is set again.
  if (m_bFontDirty) {
    // The multibar's texts are of normal weight.
    m_font = PanelDrawing::Font(MultiBarLayout::FontHeight(g.nRowHeight), QFont::Normal);
    m_bFontDirty = false;
  }
  dc.setFont(m_font);
  dc.setPen(ColorRefToQColor(palette.m_crCaptions));
  const int nFlags =
      static_cast<int>(PanelDrawing::TopAligned(PanelProperties::AlignmentToIndex(m_settings.m_nFontFormat)));

  for (int i = 0; i < nColumns; ++i) {
    const Column& shownColumn = shown[static_cast<size_t>(i)];
    // Turns a band of the layout into the Qt rectangle it covers in column i.
    const auto cell = [&](const MultiBarLayout::Band& band) {
      return PanelDrawing::ToQRect(MultiBarLayout::Cell(g, client, i, band));
    };
    const QRect column = cell(g.bars);
    // Cleared even for an undefined column, so an old bar never stays behind.
    dc.fillRect(column, back);
    const VParameter* pDefinition = FindParameter(m_settings.m_pids[static_cast<size_t>(i)]);
    if (!pDefinition || !shownColumn.bDefined) continue;

    if (m_settings.m_bShowUnit && m_bRedrawAll)
      m_text.Draw(dc, cell(g.unit), nFlags, QString::fromStdString(MultiBarLayout::UnitText(m_settings, *pDefinition)));
    if (m_settings.m_bShowValue) {
      const QRect valueCell = cell(g.value);
      dc.fillRect(valueCell, back);
      m_text.Draw(dc, valueCell, nFlags, QString::fromStdString(shownColumn.value));
    }
    if (m_settings.m_bShowName && m_bRedrawAll)
      m_text.Draw(dc, cell(g.name), nFlags, QString::fromStdString(pDefinition->m_strAbbreviation));

    // The bar, drawn only inside its area.
    const std::optional<int> top = shownColumn.barTop;
    // A missing value or an empty bar area leaves the cleared column blank.
    if (!top || column.isEmpty()) continue;
    const QColor strong = ColorRefToQColor(SeriesColors::Strong(i));
    const int nLine = MultiBarLayout::kLineHeight;
    const int nBottom = g.bars.nBottom;
    // Saved and restored around the bar so each column's clip ends with it.
    dc.save();
    dc.setClipRect(column, Qt::IntersectClip);
    // A light fill runs from the top to the bottom, with strong lines at the bottom and just above
    // the top. With top 40, bottom 100 and a line of 2, the fill covers rows 40 to 99 and the
    // lines rows 98 to 99 and 38 to 39; the clip cuts the upper line when the top lies at the bar
    // area's edge.
    dc.fillRect(QRect(column.left(), *top, column.width(), nBottom - *top), ColorRefToQColor(SeriesColors::Light(i)));
    dc.fillRect(QRect(column.left(), nBottom - nLine, column.width(), nLine), strong);
    dc.fillRect(QRect(column.left(), *top - nLine, column.width(), nLine), strong);
    dc.restore();
  }
}

// ---------------------------------------------------------------------------------------------
// Properties

void VMultiBar::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VMultiBar::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VMultiBar::RunPropertiesDialog() {
  VMultiBarDlg dlg(this);
  RunSettingsDialog(dlg);
}
