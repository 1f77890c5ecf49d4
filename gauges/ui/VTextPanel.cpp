#include "gauges/ui/VTextPanel.h"

#include "gauges/PanelProperties.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VTextDlg.h"

VTextPanel::VTextPanel(const PanelOrigin& origin) : VSettingsPanel(origin) {}

VTextPanel::~VTextPanel() = default;

// ---------------------------------------------------------------------------------------------
// Painting

void VTextPanel::OnPaint(QPainter& dc) {
  PaintTextLine(dc, m_settings.m_bUseStaticColor,
                PanelDrawing::TopAligned(PanelProperties::AlignmentToIndex(m_settings.m_nAlignment)),
                QString::fromStdString(m_settings.m_strText));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VTextPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTextPanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VTextPanel::RunPropertiesDialog() {
  VTextDlg dlg(this);
  dlg.m_nAlignment = PanelProperties::AlignmentToIndex(m_settings.m_nAlignment);
  dlg.m_strText = m_settings.m_strText;
  dlg.m_crColor = m_crExplicit;
  dlg.m_bUseStaticColor = m_settings.m_bUseStaticColor;
  dlg.UpdateData(false);
  RunProperties(dlg, [&] {
    dlg.UpdateData(true);
    m_crExplicit = dlg.m_crColor;
    m_settings.m_bUseStaticColor = dlg.m_bUseStaticColor;
    m_settings.m_nAlignment = PanelProperties::AlignmentFromIndex(dlg.m_nAlignment, m_settings.m_nAlignment);
    m_settings.m_strText = dlg.m_strText;
  });
}
