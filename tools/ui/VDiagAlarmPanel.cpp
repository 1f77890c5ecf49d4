/*
 * Paints either a clock or the fault alarm. OnTimer advances DiagAlarmState with the bus's active
 * flag and the fault count, shows or hides the three controls, and asks for a paint only when
 * ShownNow differs from m_painted. OnPaint chooses the background, builds the same Shown and
 * stores it in m_painted, so that each change causes one repaint. OK goes through
 * m_state.Acknowledge before the fault store is cleared.
 */
#include "tools/ui/VDiagAlarmPanel.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <ctime>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "gauges/ui/PanelDrawing.h"
#include "platform/TextCodec.h"
#include "tools/DiagPanelLayout.h"
#include "tools/ui/VDiagPanelDlg.h"
#include "tools/ui/VDiagnosticsDlg.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/faults/FaultStore.h"

namespace {

// The alarm's fault lines and dots.
constexpr int kShownLines = 3;
// Vertical spacing of the fault lines: dots are drawn at 37 + 20 * i and text at 35 + 20 * i, so
// three lines put the dots at 37, 57 and 77.
constexpr int kLineStep = 20;
const QColor kDotOn(255, 0, 0);
const QColor kDotOff(255, 255, 255);

// Takes the box's left, top and width but the caller's height, so a control can be shorter than
// its box.
QRect ToQRect(const DiagPanelLayout::Box& box, int nHeight) { return QRect(box.left, box.top, box.Width(), nHeight); }

}  // namespace

VDiagAlarmPanel::VDiagAlarmPanel(const PanelOrigin& origin)
    : VSettingsPanel(origin),
      m_pOkButton(new QPushButton(QStringLiteral("OK"), this)),
      m_pIgnoreCombo(new QComboBox(this)),
      m_pShowAllButton(new QPushButton(QStringLiteral("Show All Codes"), this)) {
  // The combo's indexes follow kChoices, and OnAcknowledge passes currentIndex back to m_state, so
  // the two must stay in the same order.
  for (const char* choice : DiagAlarmState::kChoices) m_pIgnoreCombo->addItem(QString::fromLatin1(choice));
  m_pIgnoreCombo->setCurrentIndex(0);
  // The controls stay hidden until a tick reports an alarm.
  for (QWidget* pControl : {static_cast<QWidget*>(m_pOkButton), static_cast<QWidget*>(m_pIgnoreCombo),
                            static_cast<QWidget*>(m_pShowAllButton)})
    pControl->hide();
  connect(m_pOkButton, &QPushButton::clicked, this, &VDiagAlarmPanel::OnAcknowledge);
  connect(m_pShowAllButton, &QPushButton::clicked, this, &VDiagAlarmPanel::OnShowAllCodes);
}

VDiagAlarmPanel::~VDiagAlarmPanel() = default;

bool VDiagAlarmPanel::CreatePanel(QWidget* pParent) {
  if (!VPanel::CreatePanel(pParent)) return false;
  LayOutControls();
  StartTimer(DiagAlarmState::kTickMs);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Timer and controls

void VDiagAlarmPanel::OnTimer() {
  const FaultStore* pFaults = GetFaultStore();
  // With no fault store, the count passed is 0.
  const DiagAlarmState::Shown shown = m_state.Tick(g_bFaultActive.load() == 1, pFaults ? pFaults->Count() : 0);
  m_pOkButton->setVisible(shown.bAlarm);
  m_pIgnoreCombo->setVisible(shown.bAlarm);
  m_pShowAllButton->setVisible(shown.bShowAll);
  // The clock's seconds, the dots' blink and the lines: a paint when any has changed.
  if (ShownNow() != m_painted) update();
}

VDiagAlarmPanel::Shown VDiagAlarmPanel::ShownNow() const {
  Shown shown;
  shown.bAlarm = m_state.m_bAlarmMode;
  if (shown.bAlarm) {
    shown.lines = AlarmLines();
    // With no lines the dots stay off, so blinking alone causes no repaint.
    shown.bDotsOn = !shown.lines.isEmpty() && m_state.m_bBlinkOn;
  } else {
    // The clock text is built here, so a new second makes Shown differ from m_painted and triggers
    // a paint.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    shown.clock = DiagPanelLayout::ClockText(local);
  }
  return shown;
}

void VDiagAlarmPanel::OnAcknowledge() {
  // When Acknowledge refuses, the fault store is kept.
  if (!m_state.Acknowledge(m_pIgnoreCombo->currentIndex())) return;
  // When there is no fault store, the acknowledgement still counts.
  if (FaultStore* pFaults = GetFaultStore()) pFaults->Clear();
}

void VDiagAlarmPanel::OnShowAllCodes() {
  VDiagnosticsDlg dlg(this);
  RunModal(dlg);
}

void VDiagAlarmPanel::resizeEvent(QResizeEvent* pEvent) {
  VPanel::resizeEvent(pEvent);
  LayOutControls();
}

void VDiagAlarmPanel::LayOutControls() {
  const DiagPanelLayout::Controls controls = DiagPanelLayout::ControlsFor(width());
  m_pOkButton->setGeometry(ToQRect(controls.ok, controls.ok.Height()));
  // The list's closed height is its own; the layout's bottom is where its drop-down may reach.
  m_pIgnoreCombo->setGeometry(
      ToQRect(controls.choice, std::min(m_pIgnoreCombo->sizeHint().height(), controls.ok.Height())));
  m_pShowAllButton->setGeometry(ToQRect(controls.showAll, controls.showAll.Height()));
}

// ---------------------------------------------------------------------------------------------
// Painting

void VDiagAlarmPanel::OnPaint(QPainter& dc) {
  if (m_state.m_bAlarmMode)
    m_crBack = m_settings.m_crWarning;
  else
    ApplyBackgroundRule(m_settings.m_bUseStaticColor);
  // The whole rectangle is filled only when m_bRedrawAll is set.
  if (m_bRedrawAll) dc.fillRect(rect(), ColorRefToQColor(m_crBack));
  const Shown shown = ShownNow();
  // Stored so that OnTimer can tell whether anything shown has changed since this paint.
  m_painted = shown;
  if (shown.bAlarm)
    PaintAlarm(dc, shown);
  else
    PaintClock(dc, shown);
}

void VDiagAlarmPanel::PaintAlarm(QPainter& dc, const Shown& shown) {
  dc.setFont(font());
  dc.setPen(Qt::black);
  const int nLineHeight = dc.fontMetrics().height();
  m_text.Draw(dc, QRect(10, 10, width(), nLineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
              QStringLiteral("Error Code Thrown"));
  const QStringList& lines = shown.lines;
  for (int i = 0; i < lines.size(); ++i) {
    // Saving and restoring keeps the dot's pen and brush from reaching the text drawn next.
    dc.save();
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(shown.bDotsOn ? kDotOn : kDotOff);
    dc.drawEllipse(QRect(10, 37 + kLineStep * i, 9, 9));
    dc.restore();
    // The width is clamped at 0 for a panel narrower than 25 pixels.
    m_text.Draw(dc, QRect(25, 35 + kLineStep * i, std::max(0, width() - 25), nLineHeight),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, lines[i]);
  }
}

QStringList VDiagAlarmPanel::AlarmLines() {
  QStringList shown;
  const FaultStore* pFaults = GetFaultStore();
  if (!pFaults) return shown;
  // The texts are Windows-1252 (a dash in some component names).
  for (const std::string& line : pFaults->Lines()) {
    // At most kShownLines are taken: of five listed faults, only the first three show.
    if (shown.size() == kShownLines) break;
    shown << QString::fromStdString(TextToUtf8(line));
  }
  return shown;
}

void VDiagAlarmPanel::PaintClock(QPainter& dc, const Shown& shown) {
  // The clock font depends only on the panel's height, so it is built again only when m_bFontDirty
  // is set.
  if (m_bFontDirty) {
    m_font = PanelDrawing::Font(DiagPanelLayout::ClockFontHeight(height()));
    m_bFontDirty = false;
  }
  dc.setFont(m_font);
  dc.setPen(ColorRefToQColor(EnsureDefaultPalette().m_crData));
  m_text.Draw(dc, rect(), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(shown.clock));
}

// ---------------------------------------------------------------------------------------------
// Properties

void VDiagAlarmPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

void VDiagAlarmPanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) { RunPropertiesDialog(); }

// The right click and the double click both open the same dialog.
void VDiagAlarmPanel::RunPropertiesDialog() {
  VDiagPanelDlg dlg(this);
  RunSettingsDialog(dlg);
}
