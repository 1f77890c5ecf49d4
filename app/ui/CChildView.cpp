#include "app/ui/CChildView.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>

#include "app/ShellGlobals.h"
#include "app/ui/CDib.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DBusKeepAwake.h"
#include "app/ui/DBusUserActivity.h"
#include "app/ui/KCMemDC.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/ViewBackground.h"
#include "vehicle/VParameterList.h"

CChildView::CChildView(CMainFrame* pFrame, QWidget* pParent)
    : QWidget(pParent),
      ChildViewCore(std::make_unique<DBusKeepAwake>(), std::make_unique<DBusUserActivity>()),
      m_pFrame(pFrame) {
  // The paint covers every pixel: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  g_bGaugeLock = false;
  SetProgramFolders(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

CChildView::~CChildView() {
  OnDestroy();
  DestroyWindow();
}

void CChildView::DestroyWindow() {
  g_parameterList.RemoveAll();
  m_pWallpaper.reset();
}

void CChildView::ToggleFullScreen() {
  // Full screen belongs to the view's commands, which take the view out of the frame and back.
}

void CChildView::paintEvent(QPaintEvent* pEvent) {
  KCMemDC dc(this, pEvent);
  PaintViewBackground(dc.Painter(), rect(), m_pWallpaper.get());
}

void CChildView::timerEvent(QTimerEvent* pEvent) {
  unsigned timerId = 0;
  if (pEvent->timerId() == m_tickTimer.timerId())
    timerId = kTickTimerId;
  else if (pEvent->timerId() == m_longPressTimer.timerId())
    timerId = kLongPressTimerId;
  if (timerId == 0) {
    QWidget::timerEvent(pEvent);
    return;
  }
  // A message box raised by the tick waits until the tick is over.
  const QtUserInterface::DeferMessages defer;
  OnTimer(timerId);
}

void CChildView::mousePressEvent(QMouseEvent* pEvent) {
  // Presses on a panel go to the panel; these are on the background.
  if (pEvent->button() == Qt::LeftButton) OnLButtonDown();
  if (pEvent->button() == Qt::RightButton) OnRButtonDown();
  QWidget::mousePressEvent(pEvent);
}

void CChildView::mouseReleaseEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) OnLButtonUp();
  QWidget::mouseReleaseEvent(pEvent);
}

void CChildView::SetTimer(unsigned timerId, unsigned periodMs) {
  if (timerId == kTickTimerId) m_tickTimer.start(static_cast<int>(periodMs), Qt::PreciseTimer, this);
  if (timerId == kLongPressTimerId) m_longPressTimer.start(static_cast<int>(periodMs), this);
}

void CChildView::KillTimer(unsigned timerId) {
  if (timerId == kTickTimerId) m_tickTimer.stop();
  if (timerId == kLongPressTimerId) m_longPressTimer.stop();
}

WindowPlacement CChildView::GetFramePlacement() const {
  return m_pFrame ? m_pFrame->GetWindowPlacement() : WindowPlacement{};
}

void CChildView::SetFramePlacement(const WindowPlacement& placement) {
  if (m_pFrame) m_pFrame->SetWindowPlacement(placement);
}

void CChildView::SetFrameTitle(const std::string& title) {
  if (m_pFrame) m_pFrame->setWindowTitle(QFile::decodeName(QByteArray::fromStdString(title)));
}
