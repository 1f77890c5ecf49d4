#pragma once
// The base of every panel on the screen, and the plain panel (type '0') itself: a child widget
// of the main view (object name "VPanel") that the user places, moves, sizes, configures and
// deletes.
//
// What every panel shares:
// - a type code, a rectangle in the view's client coordinates, three colours (background, base,
//   explicit), a font and the redraw flags, and their part of the screen file (PanelXml);
// - the left button drags the panel in whole steps of 8 pixels (not while g_bGaugeLock is set);
//   the focused panel shows a sizing frame whose edges size it onto the view's 8-pixel grid (also
//   while the gauges are locked); an unfocused panel has a thin border;
// - focus brings the panel to the front and makes it g_pFocusedPanel; focus lost to an opening
//   menu keeps both;
// - the Delete key (its release, not an auto-repeat) asks the parent to delete the panel
//   (VPanelDeleteEvent, posted) and marks the screen modified;
// - every mouse event is the panel's: none reaches the view behind it;
// - child widgets (buttons, lists: a derived panel simply makes them with the panel as their
//   parent) take their own clicks and keys; while one of them has the focus the panel counts as
//   focused (frame, g_pFocusedPanel, the Delete key it passes on), and presses elsewhere on the
//   panel drag and size it as ever;
// - a live panel's timer: CreatePanel starts it with the panel's period (StartTimer), each tick
//   calls OnTimer, and the Delete key stops it before asking for the deletion (unless the panel
//   lets it run on until its end);
// - message boxes raised while a panel is being built (VPanelFactory), paints or runs a timer
//   are shown after that handler has returned;
// - a right click is the properties action (OnRButtonUp); a panel built new opens it at its
//   first focus, posted so that it runs after the focus event, through the program's dialog
//   runner; a panel read from a screen file does not.
//
// Derived panels pass the origin on, read their own elements from origin.Element(), paint in OnPaint, append their
// elements in SaveToXML after VPanel::SaveToXML (VSettingsPanel does the reading, saving and copying for a panel
// whose settings are one headless type), and give their properties dialog in OnRButtonUp (RunProperties does the
// shared frame of it). Panels paint opaque, straight onto Qt's backing store, and ask for paints with update().
//
// User-interface thread only.

#include <QBasicTimer>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <list>

#include "gauges/PanelOrigin.h"
#include "gauges/PanelXml.h"
#include "gauges/ui/PanelTextCache.h"
#include "platform/ColorRef.h"
#include "platform/PanelRect.h"

class QDialog;
class QPainter;

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class VPanel : public QWidget {
  Q_OBJECT

public:
  static constexpr char kPlainType = '0';
  // The object name by which the view knows its panels among its children.
  static constexpr const char* kObjectName = "VPanel";
  // Widths of the frames: the focused panel's sizing frame and the thin border of the others.
  static constexpr int kSizingFrameWidth = 4;
  static constexpr int kBorderWidth = 1;

  // A new or pasted panel: empty rectangle, white colours, opens its properties at its first
  // focus, marks the screen modified. One read from a screen takes the shared settings of its
  // element; what is missing there keeps a new panel's value.
  explicit VPanel(const PanelOrigin& origin);
  // Leaves g_panelList, g_pFocusedPanel and g_pCopiedPanel.
  ~VPanel() override;

  // Makes the panel a visible child of pParent at m_rect (a new panel: at the parent's client
  // origin, 160 x 160, or 560 x 100 for the diagnostics panel). False without a parent.
  virtual bool CreatePanel(QWidget* pParent);
  // Takes the rectangle from the widget and appends the shared elements to pPanel; derived
  // panels call this first and then append their own. Returns 1.
  virtual int SaveToXML(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pPanel);
  // The properties action (a right click; flags 0 and point (-1, -1) when opened at the first
  // focus). The plain panel's: the colour chooser, starting at white; OK sets the background.
  virtual void OnRButtonUp(unsigned nFlags, QPoint point);
  // The plain panel's double click: the same colour choice. Other panel types do nothing unless
  // their class says otherwise.
  virtual void OnLButtonDblClk(unsigned nFlags, QPoint point);

  // Asks the parent to delete this panel (posted) and marks the screen modified.
  void PostDeleteRequest();
  // For the parent's handling of a delete request: while one of the panel's dialogs is open the
  // panel cannot go (the dialog and its caller still use it); it then asks again once the
  // dialog has closed and this returns true. False when the panel may be deleted now.
  bool DeferDeletion();

  // The frame of a focused panel goes (another panel or the view took the focus while this one
  // had lost it to a menu).
  void DropFocusFrame();
  bool HasFocusFrame() const { return m_bHasFocusFrame; }

  // The shared settings of another panel: type code, rectangle and colours (never whether the
  // panel has been configured). Derived CopyFrom functions call this first.
  void CopyFrom(const VPanel& other);

  // Background rule of panels with a Use-Static-Color setting: m_crExplicit when it is set, else
  // the current palette's Gauge Background; the result is also stored in m_crBack. Called at the
  // start of every paint.
  ColorRef ApplyBackgroundRule(bool bUseStaticColor);

  // One tick of the panel's timer; the plain panel has none.
  virtual void OnTimer() {}
  bool IsTimerRunning() const { return m_timer.isActive(); }

  // Every panel of g_panelList redraws everything at its next paint, which is scheduled now (a
  // palette change).
  static void RepaintAllPanels();

  // The shared settings as they stand, with the rectangle of the widget once it is created.
  PanelXml::Common CommonSettings() const;

  QFont m_font;                     // Arial, 10 pixels, heavy; derived panels remake it while m_bFontDirty
  bool m_bFontDirty = true;         // the font must be remade for the current size before drawing text
  PanelTextCache m_text;            // the texts drawn, laid out; emptied at every new size
  bool m_bRedrawAll = true;         // the next paint draws everything, fixed captions included
  bool m_bConfigured = false;       // the properties have been opened (or the panel came from a file)
  ColorRef m_crBack{0xFFFFFF};      // background; BackGround-Color
  ColorRef m_crBase{0xFFFFFF};      // Base-Color; kept and copied only
  ColorRef m_crExplicit{0xFFFFFF};  // own background colour ("Use Unique Color"); Explicit-Color
  PanelRect m_rect;                 // in the view's client coordinates; Rect-Cord
  char m_cType = kPlainType;        // the panel type code
  bool m_bDragging = false;         // the left button went down on the panel and is not up yet
  QPoint m_ptDrag;                  // where it went down, in the panel's coordinates

protected:
  // Draws the panel into dc (widget coordinates; the rectangle to cover is dc's clip and
  // rect()). Everything inside the dirty rectangle must be drawn. The plain panel fills with
  // m_crBack.
  virtual void OnPaint(QPainter& dc);

  // Runs a dialog of this panel modally through the program's dialog runner; the panel is not
  // deleted before it returns.
  int RunModal(QDialog& dialog);
  // What the Delete key does to the panel's timer: it stops, so the panel's last tick comes
  // before the request to delete it, or it runs on until the panel goes.
  enum class TimerAtDelete { Stops, RunsOn };
  // Starts the panel's timer with its period (CreatePanel of a live panel); its ticks call
  // OnTimer.
  void StartTimer(int nPeriodMs, TimerAtDelete atDelete = TimerAtDelete::Stops);
  // The Delete key was released (not an auto-repeat): stops the timer as StartTimer was told and
  // asks for the deletion.
  void OnDeleteKeyUp();
  // Around a chooser of this panel that runs modally outside RunModal (a file chooser): the panel
  // is not deleted before LeaveModal.
  void EnterModal() { ++m_nModalDepth; }
  void LeaveModal();

  // The shared frame of a properties action: runs dialog modally through the program's dialog
  // runner; on OK calls apply, then marks fonts and drawing dirty, repaints and marks the screen
  // modified; on OK and on Cancel gives the panel the focus again. True on OK.
  bool RunProperties(QDialog& dialog, const std::function<void()>& apply);

  // A line of text as high as the panel (the clock's, the text panel's): the background by
  // ApplyBackgroundRule, then text in m_font (remade for the panel's height while m_bFontDirty) in
  // the palette's Captions colour, aligned by alignment and cut at the panel's edges.
  void PaintTextLine(QPainter& dc, bool bUseStaticColor, Qt::Alignment alignment, const QString& text);

  void paintEvent(QPaintEvent* pEvent) override;
  // A new size: fonts of the new size, everything drawn anew.
  void resizeEvent(QResizeEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseReleaseEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void wheelEvent(QWheelEvent* pEvent) override;
  void contextMenuEvent(QContextMenuEvent* pEvent) override;
  void focusInEvent(QFocusEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;
  void keyReleaseEvent(QKeyEvent* pEvent) override;
  bool event(QEvent* pEvent) override;
  // Child widgets: every one, at any depth, is watched for the focus it takes and gives.
  void childEvent(QChildEvent* pEvent) override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
  // Edges of the sizing frame, as bits.
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
  // The sizing-frame edges under a point (panel coordinates); 0 when the panel has no frame or
  // the point is inside it.
  int EdgesAt(QPoint point) const;
  void UpdateCursor(int nEdges);
  // One step of sizing, with the mouse at a global position.
  void SizeTo(QPoint ptGlobal);
  void DrawFrame(QPainter& dc) const;
  void ChoosePlainColor();
  // The panel becomes the focused one: its frame, the front, g_pFocusedPanel, and its properties
  // at the first focus of a new panel. For its own focus and a child's.
  void TakePanelFocus();
  // Whether w is a widget inside the panel (in its window, not the panel itself).
  bool IsInside(const QWidget* w) const;
  void WatchChild(QObject* pChild);

  QBasicTimer m_timer;                                   // the live panels' timer
  TimerAtDelete m_timerAtDelete = TimerAtDelete::Stops;  // what the Delete key does to it

  bool m_bHasFocusFrame = false;     // focused: the sizing frame is shown
  int m_nSizingEdges = 0;            // edges being sized; 0 when not sizing
  QPoint m_ptSizingStart;            // global mouse position where sizing began
  PanelRect m_rectSizingStart;       // the panel's screen rectangle then
  int m_nModalDepth = 0;             // dialogs of this panel open now
  bool m_bDeletionDeferred = false;  // a delete request came while a dialog was open
};

// The panels of the screen, in the order they were added. The view adds, removes and deletes
// them; a panel being deleted takes itself out.
extern std::list<VPanel*> g_panelList;
// The panel that has the keyboard focus; null when none.
extern VPanel* g_pFocusedPanel;
// The panel that Copy Gauge remembered; null when none, and again once that panel is deleted.
extern VPanel* g_pCopiedPanel;
