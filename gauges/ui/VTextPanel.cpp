#include "gauges/ui/VTextPanel.h"

#include "gauges/PanelProperties.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VTextDlg.h"

VTextPanel::VTextPanel(const PanelOrigin& origin) : VPanel(origin) {
  m_cType = TextPanelSettings::kType;
  if (!origin.IsNew()) TextPanelSettings::Read(origin.Element(), m_settings);
}

VTextPanel::~VTextPanel() = default;

int VTextPanel::SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel) {
  VPanel::SaveToXML(doc, pPanel);
  TextPanelSettings::Write(doc, pPanel, m_settings);
  return 1;
}

void VTextPanel::CopyFrom(const VTextPanel& other) {
  VPanel::CopyFrom(other);
  m_settings = other.m_settings;
}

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
