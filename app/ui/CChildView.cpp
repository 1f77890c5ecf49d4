#include "app/ui/CChildView.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <algorithm>
#include <tinyxml2.h>
#include <vector>

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "app/ui/CDib.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/DBusKeepAwake.h"
#include "app/ui/DBusUserActivity.h"
#include "app/ui/KCMemDC.h"
#include "app/ui/QtUserInterface.h"
#include "app/ui/ViewBackground.h"
#include "gauges/ui/VPanel.h"
#include "gauges/ui/VPanelDeleteEvent.h"
#include "gauges/ui/VPanelFactory.h"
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
  while (!g_panelList.empty()) {
    VPanel* pPanel = g_panelList.front();
    g_panelList.pop_front();
    delete pPanel;
  }
  m_pWallpaper.reset();
}

// ---------------------------------------------------------------------------------------------
// The screen file and the panels

void CChildView::LoadScreen() {
  std::vector<VPanel*> loaded;
  const auto result = m_screen.Load(m_settings.m_strScreenFileName,
                                    [this, &loaded](char cType, int nNumber, const tinyxml2::XMLDocument& doc) {
                                      std::unique_ptr<VPanel> panel = VPanelFactory::Create(cType, false, &doc, nNumber);
                                      if (!panel) return;
                                      VPanel* pPanel = panel.release();
                                      g_panelList.push_back(pPanel);
                                      if (!pPanel->CreatePanel(this)) return;
                                      loaded.push_back(pPanel);
                                      pPanel->setFocus(Qt::OtherFocusReason);
                                    });
  // The file lists the panels from the front one backwards: the first ends up in front, so the
  // panels stand in the order they were saved in, and the next save lists them the same way.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) (*it)->raise();
  if (result != ScreenFile::LoadResult::Loaded) return;
  setFocus(Qt::OtherFocusReason);
  if (g_pFocusedPanel) g_pFocusedPanel->DropFocusFrame();
  g_pFocusedPanel = nullptr;

  if (m_screen.m_strWallpaperFileName.empty()) {
    m_pWallpaper.reset();
  } else {
    // Loaded whatever comes of it: a picture that fails leaves the Main Background showing.
    m_pWallpaper = std::make_unique<CDib>();
    m_pWallpaper->Load(QString::fromStdString(m_screen.m_strWallpaperFileName));
  }
  VPanel::RepaintAllPanels();
  update();
}

void CChildView::SaveScreen() {
  const int nShaderPosition = EnsureDefaultPalette().m_nShaderPos;
  m_screen.Save(m_settings.m_strScreenFileName, nShaderPosition,
                [this](tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* pScreenElements) {
                  int nNumber = 0;
                  // From the front panel backwards: the last child is the one on top.
                  const QObjectList& kids = children();
                  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
                    auto* pPanel = qobject_cast<VPanel*>(*it);
                    if (!pPanel || pPanel->objectName() != QLatin1String(VPanel::kObjectName)) continue;
                    pPanel->SaveToXML(doc, ScreenFile::AppendPanelElement(doc, pScreenElements, ++nNumber));
                  }
                  return nNumber;
                });
}

VPanel* CChildView::AddPanel(std::unique_ptr<VPanel> panel) {
  VPanel* pPanel = panel.release();
  g_panelList.push_back(pPanel);
  if (pPanel->CreatePanel(this)) pPanel->setFocus(Qt::OtherFocusReason);
  return pPanel;
}

void CChildView::OnDeletePanel(VPanel* pPanel) {
  const auto it = std::find(g_panelList.begin(), g_panelList.end(), pPanel);
  if (pPanel == nullptr || it == g_panelList.end()) return;
  if (pPanel->DeferDeletion()) return;
  g_panelList.erase(it);
  const bool bHadFocus = pPanel->hasFocus();
  delete pPanel;
  // The keys keep reaching the view.
  if (bHadFocus) setFocus(Qt::OtherFocusReason);
}

bool CChildView::event(QEvent* pEvent) {
  if (pEvent->type() == VPanelDeleteEvent::EventType()) {
    OnDeletePanel(static_cast<VPanelDeleteEvent*>(pEvent)->Panel());
    return true;
  }
  return QWidget::event(pEvent);
}

void CChildView::focusInEvent(QFocusEvent* pEvent) {
  // No panel has the focus now, also one that lost it to a menu that has since gone.
  if (g_pFocusedPanel) g_pFocusedPanel->DropFocusFrame();
  QWidget::focusInEvent(pEvent);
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
