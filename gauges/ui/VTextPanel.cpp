#include "gauges/ui/VTextPanel.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/PanelProperties.h"
#include "gauges/ui/VTextDlg.h"

namespace {

Qt::Alignment TextAlignment(int nAlignment) {
  switch (PanelProperties::AlignmentToIndex(nAlignment)) {
    case 1:
      return Qt::AlignHCenter | Qt::AlignTop;
    case 2:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

}  // namespace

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

void VTextPanel::resizeEvent(QResizeEvent* pEvent) {
  VPanel::resizeEvent(pEvent);
  m_bFontDirty = true;
  m_bRedrawAll = true;
}

void VTextPanel::OnPaint(QPainter& dc) {
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor));
  const QRect client = rect();
  if (m_bFontDirty) {
    // The characters as high as the panel.
    m_font = PanelFont(std::max(1, client.height()));
    m_bFontDirty = false;
  }
  dc.fillRect(client, back);
  dc.save();
  dc.setClipRect(client, Qt::IntersectClip);
  dc.setFont(m_font);
  dc.setPen(ColorRefToQColor(EnsureDefaultPalette().m_crCaptions));
  dc.drawText(client, static_cast<int>(TextAlignment(m_settings.m_nAlignment)),
              QString::fromStdString(m_settings.m_strText));
  dc.restore();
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
