/*
 * Paints the caption from the panel's stored settings and opens VTextDlg from either mouse
 * handler, with RunSettingsDialog from the VSettingsPanel base driving the dialog.
 */
#include "gauges/ui/VTextPanel.h"

#include "gauges/PanelProperties.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VTextDlg.h"

VTextPanel::VTextPanel(const PanelOrigin& origin) : VSettingsPanel(origin) {}

VTextPanel::~VTextPanel() = default;

// ---------------------------------------------------------------------------------------------
// Painting

void VTextPanel::OnPaint(QPainter& dc) {
  // The stored alignment code becomes an index, then top-aligned text flags, before PaintTextLine
  // draws the caption.
  PaintTextLine(dc, m_settings.m_bUseStaticColor,
                PanelDrawing::TopAligned(PanelProperties::AlignmentToIndex(m_settings.m_nAlignment)),
                QString::fromStdString(m_settings.m_strText));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTextPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTextPanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTextPanel::RunPropertiesDialog() {
  // Lives on the stack, parented to the panel, only for this call.
  VTextDlg dlg(this);
  RunSettingsDialog(dlg);
}
