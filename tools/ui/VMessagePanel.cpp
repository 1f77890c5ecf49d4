/*
 * A panel that paints the currently shown messages, one per line in each message's colour, over
 * the background. A timer repaints on every tick during the startup ticks, and later only when
 * MessageChangeCount differs from the count recorded at the last paint. A right-click or
 * double-click opens the panel's settings dialog.
 */
#include "tools/ui/VMessagePanel.h"

#include <QPainter>
#include <algorithm>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/ui/PanelDrawing.h"
#include "tools/ui/VMessagePanelDlg.h"

VMessagePanel::VMessagePanel(const PanelOrigin& origin) : VSettingsPanel(origin) {}

VMessagePanel::~VMessagePanel() = default;

bool VMessagePanel::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  StartTimer(MessagePanelSettings::kTimerMs);
  m_nStartupTicks = MessagePanelSettings::kStartupTicks;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Timer

void VMessagePanel::OnTimer() {
  // Each startup tick repaints unconditionally and counts down until normal change checking
  // begins.
  if (m_nStartupTicks > 0) {
    --m_nStartupTicks;
    update();
    return;
  }
  if (MessageChangeCount() != m_nPaintedChanges) update();
}

// ---------------------------------------------------------------------------------------------
// Painting

void VMessagePanel::OnPaint(QPainter& dc) {
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(m_settings.m_bUseStaticColor));
  const VColorPalette& palette = EnsureDefaultPalette();
  // A line count of zero is replaced by one before the client height is divided by the number of
  // lines.
  if (m_settings.m_byNumLines == 0) m_settings.m_byNumLines = 1;
  const QRect client = rect();
  // Integer division leaves any remainder unused at the bottom: a height of 100 with 3 lines gives
  // lines of 33 pixels, with 1 pixel of background left below.
  const int nLineHeight = client.height() / m_settings.Lines();
  // The font is rebuilt only when flagged, to the height of one line.
  if (m_bFontDirty) {
    m_font = PanelDrawing::Font(nLineHeight);
    m_bFontDirty = false;
  }
  dc.fillRect(client, back);
  dc.setFont(m_font);
  dc.setPen(ColorRefToQColor(palette.m_crData));
  QRect line(client.left(), client.top(), client.width(), nLineHeight);
  for (const VMessage* pMessage : m_settings.ShownMessages(g_messageList)) {
    dc.fillRect(line, ColorRefToQColor(pMessage->m_crColor));
    // Plain text: '&' shows as it stands.
    m_text.Draw(dc, line, Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(pMessage->m_strText));
    line.translate(0, nLineHeight);
  }
  // Recording the change count here keeps OnTimer from repainting until the messages change again.
  m_nPaintedChanges = MessageChangeCount();
}

// ---------------------------------------------------------------------------------------------
// Properties

void VMessagePanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VMessagePanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VMessagePanel::RunPropertiesDialog() {
  VMessagePanelDlg dlg(this);
  RunSettingsDialog(dlg);
}
