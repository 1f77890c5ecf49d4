/*
 * Base widget of every gauge panel. It reads or starts its common settings (type, rectangle,
 * colours), places itself on the view, and writes those settings back. It draws the focus frame,
 * moves and sizes itself with the mouse, and sends its timer to OnTimer. It also runs dialogs and
 * holds back a deletion requested while one is open. Subclasses override OnPaint, OnTimer,
 * OnRButtonUp and OnLButtonDblClk, and share the m_bRedrawAll and m_bFontDirty flags this base
 * sets and clears around each paint. Destruction clears the panel from the global list and from
 * the focused and copied pointers.
 */
#include "gauges/ui/VPanel.h"

#include <QApplication>
#include <QChildEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"
#include "app/ui/kit/KCMemDC.h"
#include "app/ui/kit/QtUserInterface.h"
#include "gauges/PanelGeometry.h"
#include "gauges/ui/PanelDrawing.h"
#include "gauges/ui/VPanelDeleteEvent.h"
#include "platform/UserInterface.h"

// Each panel's destructor removes it from this list, so the list never keeps a destroyed panel.
std::list<VPanel*> g_panelList;
VPanel* g_pFocusedPanel = nullptr;
VPanel* g_pCopiedPanel = nullptr;

namespace {

// Outer line, face and inner line of the frame.
const QColor kFrameOuter(0, 0, 0);
const QColor kFrameFace(192, 192, 192);
const QColor kFrameInner(128, 128, 128);

}  // namespace

VPanel::VPanel(const PanelOrigin& origin) : QWidget(nullptr) {
  setObjectName(QLatin1String(kObjectName));
  // Every paint covers the whole dirty rectangle: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The panel takes the focus itself when the left button goes down, after looking whether the
  // press is on its sizing frame; a click must not focus it first (nor the right button at all).
  setFocusPolicy(Qt::NoFocus);
  // Moves over the panel count even without a button (they ask for a full redraw).
  setMouseTracking(true);
  m_font = PanelDrawing::Font(10);

  // A new panel is unconfigured, so its first focus opens its properties (TakePanelFocus).
  if (origin.IsNew()) {
    g_bScreenModified = true;
    m_bConfigured = false;
  } else {
    // Seeded with the panel's current values, m_cType included, before ReadCommon fills it from
    // the element.
    PanelXml::Common common = CommonSettings();
    PanelXml::ReadCommon(origin.Element(), common);
    m_rect = common.rect;
    m_crBack = common.crBack;
    m_crBase = common.crBase;
    m_crExplicit = common.crExplicit;
    m_bConfigured = true;
  }
  m_bFontDirty = true;
  m_bRedrawAll = true;
}

VPanel::~VPanel() {
  // A child that has the focus goes with the panel: the keys go on reaching the view.
  if (QWidget* pParent = parentWidget(); pParent && IsInside(QApplication::focusWidget()))
    pParent->setFocus(Qt::OtherFocusReason);
  // Clearing the globals here keeps every one of them from pointing at a destroyed panel.
  g_panelList.remove(this);
  if (g_pFocusedPanel == this) g_pFocusedPanel = nullptr;
  if (g_pCopiedPanel == this) g_pCopiedPanel = nullptr;
}

bool VPanel::CreatePanel(QWidget* pParent) {
  if (!pParent) return false;
  // CreationRect may adjust the stored rectangle for the panel's type before it becomes the
  // geometry.
  m_rect = PanelGeometry::CreationRect(m_rect, m_cType);
  setParent(pParent);
  setGeometry(PanelDrawing::ToQRect(m_rect));
  show();
  return true;
}

int VPanel::SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel) {
  // Only a placed panel reads its geometry; one without a parent saves the rectangle it holds.
  if (parentWidget()) m_rect = PanelDrawing::ToPanelRect(geometry());
  PanelXml::WriteCommon(doc, pPanel, CommonSettings());
  // Always reports 1.
  return 1;
}

PanelXml::Common VPanel::CommonSettings() const {
  return PanelXml::Common{m_cType, m_rect, m_crBack, m_crBase, m_crExplicit};
}

void VPanel::CopyFrom(const VPanel& other) {
  m_cType = other.m_cType;
  m_rect = other.m_rect;
  m_crBack = other.m_crBack;
  m_crBase = other.m_crBase;
  m_crExplicit = other.m_crExplicit;
}

ColorRef VPanel::ApplyBackgroundRule(bool bUseStaticColor) {
  // m_crBack is kept as well as returned, so later fills and paints use the colour chosen here.
  m_crBack = bUseStaticColor ? m_crExplicit : EnsureDefaultPalette().m_crGaugeBack;
  return m_crBack;
}

void VPanel::RepaintAllPanels() {
  for (VPanel* pPanel : g_panelList) {
    pPanel->m_bRedrawAll = true;
    pPanel->update();
  }
}

// ---------------------------------------------------------------------------------------------
// Deletion

void VPanel::PostDeleteRequest() {
  // The deletion is posted to the parent rather than done here, so the panel is not destroyed
  // inside its own key handler.
  if (QWidget* pParent = parentWidget()) QCoreApplication::postEvent(pParent, new VPanelDeleteEvent(this));
  g_bScreenModified = true;
}

bool VPanel::DeferDeletion() {
  // m_nModalDepth counts nested modal runs; while one is open, the deletion is only remembered.
  if (m_nModalDepth == 0) return false;
  m_bDeletionDeferred = true;
  return true;
}

void VPanel::LeaveModal() {
  // Only the outermost exit posts a remembered deletion: leaving from depth 2 returns at 1, and
  // leaving from depth 1 reaches 0 and posts it.
  if (--m_nModalDepth > 0 || !m_bDeletionDeferred) return;
  m_bDeletionDeferred = false;
  if (QWidget* pParent = parentWidget()) QCoreApplication::postEvent(pParent, new VPanelDeleteEvent(this));
}

void VPanel::OnDeleteKeyUp() {
  // With TimerAtDelete::Stops the timer ends at the key; otherwise it runs until the panel is
  // destroyed.
  if (m_timerAtDelete == TimerAtDelete::Stops) m_timer.stop();
  PostDeleteRequest();
}

void VPanel::keyReleaseEvent(QKeyEvent* pEvent) {
  if (pEvent->key() == Qt::Key_Delete) {
    // Holding the key repeats it; the panel goes once, when the key comes up.
    if (!pEvent->isAutoRepeat()) OnDeleteKeyUp();
    pEvent->accept();
    return;
  }
  QWidget::keyReleaseEvent(pEvent);
}

// ---------------------------------------------------------------------------------------------
// Timer

void VPanel::StartTimer(int nPeriodMs, TimerAtDelete atDelete) {
  m_timerAtDelete = atDelete;
  m_timer.start(nPeriodMs, this);
}

void VPanel::timerEvent(QTimerEvent* pEvent) {
  // Timers other than the panel's own go to the base class.
  if (pEvent->timerId() != m_timer.timerId()) {
    QWidget::timerEvent(pEvent);
    return;
  }
  OnTimer();
}

// ---------------------------------------------------------------------------------------------
// Properties

int VPanel::RunModal(QDialog& dialog) {
  EnterModal();
  // The depth is above zero while the dialog runs, so a deletion arriving meanwhile waits for
  // LeaveModal.
  const int nResult = RunModalDialog(dialog);
  LeaveModal();
  return nResult;
}

bool VPanel::RunProperties(QDialog& dialog, const std::function<void()>& apply) {
  const bool bAccepted = RunModal(dialog) == QDialog::Accepted;
  if (bAccepted) {
    // apply runs first, so the flags below repaint with what it changed.
    if (apply) apply();
    m_bFontDirty = true;
    m_bRedrawAll = true;
    update();
    g_bScreenModified = true;
  }
  // The focus returns to the panel whether or not OK was pressed, so the Delete key and the frame
  // act on it again.
  setFocus(Qt::OtherFocusReason);
  return bAccepted;
}

void VPanel::ChoosePlainColor() {
  EnterModal();
  // The chooser opens on white.
  const auto chosen = GetUserInterface().ChooseColor(0xFFFFFF);
  LeaveModal();
  if (chosen) {
    // A cancelled chooser changes nothing and marks nothing modified.
    m_crBack = ColorRef(*chosen);
    update();
    g_bScreenModified = true;
  }
  setFocus(Qt::OtherFocusReason);
}

void VPanel::OnRButtonUp(unsigned /*nFlags*/, QPoint /*point*/) { ChoosePlainColor(); }

void VPanel::OnLButtonDblClk(unsigned /*nFlags*/, QPoint /*point*/) {
  // Only the plain panel picks a colour on a double click; other types override this.
  if (m_cType == kPlainType) ChoosePlainColor();
}

// ---------------------------------------------------------------------------------------------
// Focus

void VPanel::focusInEvent(QFocusEvent* pEvent) {
  QWidget::focusInEvent(pEvent);
  TakePanelFocus();
}

void VPanel::TakePanelFocus() {
  // The flag is set before the queued call, so a panel opens its properties on its first focus
  // only.
  if (!m_bConfigured) {
    m_bConfigured = true;
    // After the focus event has returned, so the dialog does not run inside it.
    QMetaObject::invokeMethod(
        this, [this] { OnRButtonUp(0, QPoint(-1, -1)); }, Qt::QueuedConnection);
  }
  // Only one panel carries the focus frame at a time: the previous holder drops it.
  if (g_pFocusedPanel && g_pFocusedPanel != this) g_pFocusedPanel->DropFocusFrame();
  m_bHasFocusFrame = true;
  // Brings the focused panel above overlapping panels.
  raise();
  update();
  g_pFocusedPanel = this;
}

void VPanel::focusOutEvent(QFocusEvent* pEvent) {
  QWidget::focusOutEvent(pEvent);
  // An opening menu takes the focus for a moment: its commands act on the focused panel. A
  // child of the panel taking it keeps the panel focused.
  if (pEvent->reason() == Qt::PopupFocusReason || IsInside(QApplication::focusWidget())) return;
  DropFocusFrame();
}

// False for null and for the panel itself; true only for its descendants.
bool VPanel::IsInside(const QWidget* w) const { return w && w != this && isAncestorOf(w); }

void VPanel::WatchChild(QObject* pChild) {
  // Non-widget children are skipped; the subtree already there is watched recursively, and later
  // additions arrive as ChildAdded.
  if (!pChild->isWidgetType()) return;
  pChild->installEventFilter(this);
  for (QObject* pGrandchild : pChild->children()) WatchChild(pGrandchild);
}

void VPanel::childEvent(QChildEvent* pEvent) {
  QWidget::childEvent(pEvent);
  // Catches the panel's own direct children; deeper additions come through eventFilter's
  // ChildAdded.
  if (pEvent->type() == QEvent::ChildAdded) WatchChild(pEvent->child());
}

bool VPanel::eventFilter(QObject* pWatched, QEvent* pEvent) {
  switch (pEvent->type()) {
    case QEvent::ChildAdded:
      WatchChild(static_cast<QChildEvent*>(pEvent)->child());
      break;
    case QEvent::FocusIn:
      // A child took the focus (a click on a button, Tab): the panel is the focused one.
      if (pWatched->isWidgetType() && IsInside(static_cast<QWidget*>(pWatched)) && g_pFocusedPanel != this)
        TakePanelFocus();
      break;
    case QEvent::FocusOut: {
      // A child gave the focus away, neither to the panel or another child nor to an opening menu.
      const auto* pFocus = static_cast<QFocusEvent*>(pEvent);
      const QWidget* pNow = QApplication::focusWidget();
      if (pWatched->isWidgetType() && IsInside(static_cast<QWidget*>(pWatched)) &&
          pFocus->reason() != Qt::PopupFocusReason && pNow != this && !IsInside(pNow))
        DropFocusFrame();
      break;
    }
    default:
      break;
  }
  // The base result is returned, so none of these events is swallowed.
  return QWidget::eventFilter(pWatched, pEvent);
}

bool VPanel::event(QEvent* pEvent) {
  // A message box raised by a panel's timer or paint waits until the handler is over.
  if (pEvent->type() == QEvent::Timer || pEvent->type() == QEvent::Paint) {
    // The deferral lives for this handler only and ends when defer leaves scope.
    const QtUserInterface::DeferMessages defer;
    return QWidget::event(pEvent);
  }
  return QWidget::event(pEvent);
}

void VPanel::DropFocusFrame() {
  m_bHasFocusFrame = false;
  // Losing the frame also ends any sizing, because EdgesAt reports no edges without it.
  m_nSizingEdges = 0;
  unsetCursor();
  update();
  if (g_pFocusedPanel == this) g_pFocusedPanel = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Mouse: every event stays with the panel.

int VPanel::EdgesAt(QPoint point) const {
  // Only a framed (focused) panel can be sized from its edges.
  if (!m_bHasFocusFrame) return 0;
  int nEdges = 0;
  if (point.x() < kSizingFrameWidth) nEdges |= kLeft;
  if (point.x() >= width() - kSizingFrameWidth) nEdges |= kRight;
  if (point.y() < kSizingFrameWidth) nEdges |= kTop;
  if (point.y() >= height() - kSizingFrameWidth) nEdges |= kBottom;
  // A panel narrower than two frames: the nearer side.
  if ((nEdges & (kLeft | kRight)) == (kLeft | kRight)) nEdges &= point.x() < width() / 2 ? ~kRight : ~kLeft;
  // The same rule applies vertically. Example with a frame width of 4 on a panel 6 high: y=2 hits
  // both top and bottom, and since 2 < 3 only the top is kept.
  if ((nEdges & (kTop | kBottom)) == (kTop | kBottom)) nEdges &= point.y() < height() / 2 ? ~kBottom : ~kTop;
  return nEdges;
}

void VPanel::UpdateCursor(int nEdges) {
  const bool bHorizontal = (nEdges & (kLeft | kRight)) != 0;
  const bool bVertical = (nEdges & (kTop | kBottom)) != 0;
  if (bHorizontal && bVertical) {
    // Top-left and bottom-right share one diagonal cursor; the other two corners use the other.
    const bool bMainDiagonal = nEdges == (kLeft | kTop) || nEdges == (kRight | kBottom);
    setCursor(bMainDiagonal ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
  } else if (bHorizontal) {
    setCursor(Qt::SizeHorCursor);
  } else if (bVertical) {
    setCursor(Qt::SizeVerCursor);
  } else {
    unsetCursor();
  }
}

void VPanel::mousePressEvent(QMouseEvent* pEvent) {
  // Accepted so the press never reaches the view beneath.
  pEvent->accept();
  if (pEvent->button() != Qt::LeftButton) return;
  const QPoint point = pEvent->position().toPoint();
  // A press on the frame starts sizing and leaves the focus as it is; the frame shows only on the
  // focused panel.
  if (const int nEdges = EdgesAt(point)) {
    m_nSizingEdges = nEdges;
    m_ptSizingStart = pEvent->globalPosition().toPoint();
    // Kept in global coordinates, like m_ptSizingStart; SizeTo maps the result back into the
    // parent.
    m_rectSizingStart = PanelDrawing::ToPanelRect(QRect(mapToGlobal(QPoint(0, 0)), size()));
    return;
  }
  m_bDragging = true;
  m_ptDrag = point;
  // The focus is taken here, after the frame test, which is why the focus policy is NoFocus.
  setFocus(Qt::MouseFocusReason);
}

void VPanel::mouseMoveEvent(QMouseEvent* pEvent) {
  pEvent->accept();
  const bool bLeftDown = (pEvent->buttons() & Qt::LeftButton) != 0;
  // A release that never came (the button went up elsewhere) ends the drag and the sizing.
  if (!bLeftDown) {
    m_bDragging = false;
    m_nSizingEdges = 0;
  }
  if (m_nSizingEdges != 0) {
    SizeTo(pEvent->globalPosition().toPoint());
    return;
  }
  // The cursor follows the edges only while no drag runs.
  if (!m_bDragging) UpdateCursor(EdgesAt(pEvent->position().toPoint()));
  // While g_bGaugeLock is set, a drag moves nothing; the cursor above is still updated.
  if (g_bGaugeLock) return;
  if (m_bDragging) {
    const QPoint point = pEvent->position().toPoint();
    // m_ptDrag stays the grab point inside the widget. As the widget follows the mouse, each
    // offset is measured from that point and quantised by PanelGeometry.
    const int dx = PanelGeometry::QuantiseDrag(point.x() - m_ptDrag.x());
    const int dy = PanelGeometry::QuantiseDrag(point.y() - m_ptDrag.y());
    move(pos() + QPoint(dx, dy));
    g_bScreenModified = true;
  }
  m_bRedrawAll = true;
}

void VPanel::mouseReleaseEvent(QMouseEvent* pEvent) {
  pEvent->accept();
  if (pEvent->button() == Qt::LeftButton) {
    m_bDragging = false;
    m_nSizingEdges = 0;
  } else if (pEvent->button() == Qt::RightButton) {
    // The right button acts on release; contextMenuEvent swallows the menu request.
    OnRButtonUp(0, pEvent->position().toPoint());
  }
}

void VPanel::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  pEvent->accept();
  if (pEvent->button() == Qt::LeftButton) OnLButtonDblClk(0, pEvent->position().toPoint());
}

void VPanel::wheelEvent(QWheelEvent* pEvent) { pEvent->accept(); }

void VPanel::contextMenuEvent(QContextMenuEvent* pEvent) { pEvent->accept(); }

void VPanel::SizeTo(QPoint ptGlobal) {
  QWidget* pParent = parentWidget();
  if (!pParent) return;
  const QPoint delta = ptGlobal - m_ptSizingStart;
  PanelRect r = m_rectSizingStart;
  if (m_nSizingEdges & kLeft) r.left += delta.x();
  if (m_nSizingEdges & kRight) r.right += delta.x();
  if (m_nSizingEdges & kTop) r.top += delta.y();
  if (m_nSizingEdges & kBottom) r.bottom += delta.y();
  // The rectangle is snapped relative to the parent's origin, so the grid lines up with the view
  // rather than the screen.
  const QPoint origin = pParent->mapToGlobal(QPoint(0, 0));
  r = PanelGeometry::SnapSizingRect(r, origin.x(), origin.y());
  // At least one grid step each way; the edge being moved gives way.
  const int nGrid = PanelGeometry::kGrid;
  // Example with a grid of 10, sizing from the left: a width that snaps to 0 becomes left = right
  // - 10.
  if (r.Width() < nGrid) {
    if (m_nSizingEdges & kLeft)
      r.left = r.right - nGrid;
    else
      r.right = r.left + nGrid;
  }
  if (r.Height() < nGrid) {
    if (m_nSizingEdges & kTop)
      r.top = r.bottom - nGrid;
    else
      r.bottom = r.top + nGrid;
  }
  // Moved back from global into the parent's coordinates.
  setGeometry(PanelDrawing::ToQRect(r).translated(-origin));
  m_bFontDirty = true;
  m_bRedrawAll = true;
  g_bScreenModified = true;
}

// ---------------------------------------------------------------------------------------------
// Painting

void VPanel::paintEvent(QPaintEvent* pEvent) {
  KCMemDC dc(this, pEvent);
  // The dirty rectangle starts blank: whatever lies in it is drawn anew.
  if (!pEvent->rect().isEmpty()) m_bRedrawAll = true;
  OnPaint(dc.Painter());
  // The frame is drawn after OnPaint so the gauge never covers it.
  DrawFrame(dc.Painter());
  // Cleared only after both draws, so OnPaint has seen the full-redraw request.
  m_bRedrawAll = false;
}

void VPanel::OnPaint(QPainter& dc) { dc.fillRect(rect(), ColorRefToQColor(m_crBack)); }

void VPanel::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  // A size change drops the cached text and asks for a new font and a full redraw.
  m_text.Clear();
  m_bFontDirty = true;
  m_bRedrawAll = true;
}

void VPanel::PaintTextLine(QPainter& dc, bool bUseStaticColor, Qt::Alignment alignment, const QString& text) {
  // The background rule is applied at every paint, so a palette or Use Unique Color change shows
  // at the next one.
  const QColor back = ColorRefToQColor(ApplyBackgroundRule(bUseStaticColor));
  const QRect client = rect();
  // The font follows the client height and is recomputed only when flagged: after a resize, sizing
  // or properties.
  if (m_bFontDirty) {
    m_font = PanelDrawing::Font(client.height());
    m_bFontDirty = false;
  }
  dc.fillRect(client, back);
  dc.save();
  // Clipped to the client, so text too wide for the panel is cut off.
  dc.setClipRect(client, Qt::IntersectClip);
  dc.setFont(m_font);
  dc.setPen(ColorRefToQColor(EnsureDefaultPalette().m_crCaptions));
  m_text.Draw(dc, client, static_cast<int>(alignment), text);
  dc.restore();
}

void VPanel::DrawFrame(QPainter& dc) const {
  const QRect outer = rect();
  if (outer.isEmpty()) return;
  dc.save();
  dc.setBrush(Qt::NoBrush);
  if (!m_bHasFocusFrame) {
    dc.setPen(QPen(kFrameOuter, 1));
    dc.drawRect(outer.adjusted(0, 0, -1, -1));
  } else {
    // The ring is at most half of each side wide, so a narrow panel's ring does not cross itself:
    // a 6 by 40 panel with a frame width of 4 gets w = 3.
    const int w = std::min({kSizingFrameWidth, outer.width() / 2, outer.height() / 2});
    const QRegion ring = QRegion(outer).subtracted(QRegion(outer.adjusted(w, w, -w, -w)));
    dc.setClipRegion(ring, Qt::IntersectClip);
    dc.fillRect(outer, kFrameFace);
    dc.setPen(QPen(kFrameOuter, 1));
    dc.drawRect(outer.adjusted(0, 0, -1, -1));
    // With a ring one pixel wide, the outer line already fills it, so no inner line is drawn.
    if (w > 1) {
      dc.setPen(QPen(kFrameInner, 1));
      dc.drawRect(outer.adjusted(w - 1, w - 1, -w, -w));
    }
  }
  dc.restore();
}
