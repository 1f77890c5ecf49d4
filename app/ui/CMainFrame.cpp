#include "app/ui/CMainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "app/MainMenu.h"
#include "app/PlacementOnScreens.h"
#include "app/ui/CChildView.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VLinkBanner.h"
#include "app/ui/WindowManagerCheck.h"

// The program's resources live in a static library, whose registration nothing would pull in.
static void InitProgramResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(tyrna);
    return true;
  }();
  (void)registered;
}

namespace {

PlacementRect ToPlacementRect(const QRect& r) {
  return PlacementRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The area a maximised or full-screen window covers on screen.
QRect AreaOf(const QScreen& screen, Qt::WindowState state) {
  return state == Qt::WindowFullScreen ? screen.geometry() : screen.availableGeometry();
}

// The frame's client area: the link's strip across the top while it shows, at the height its
// text needs at the area's width, and the view below it in the rest. Without a layout, so the
// strip never makes the window larger: the view gives up the room.
class ClientArea : public QWidget {
public:
  explicit ClientArea(QWidget* pParent) : QWidget(pParent) {}

  void Hold(VLinkBanner* pStrip, QWidget* pView) {
    m_pStrip = pStrip;
    m_pView = pView;
    m_pStrip->installEventFilter(this);
    Place();
  }

protected:
  void resizeEvent(QResizeEvent* pEvent) override {
    QWidget::resizeEvent(pEvent);
    Place();
  }
  bool event(QEvent* pEvent) override {
    // The strip's text or its size changed (updateGeometry).
    if (pEvent->type() == QEvent::LayoutRequest) Place();
    return QWidget::event(pEvent);
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pWatched == m_pStrip && (pEvent->type() == QEvent::ShowToParent || pEvent->type() == QEvent::HideToParent))
      Place();
    return QWidget::eventFilter(pWatched, pEvent);
  }

private:
  void Place() {
    if (!m_pStrip || !m_pView) return;
    const int nStrip = m_pStrip->isVisibleTo(this) ? std::min(m_pStrip->StripHeight(width()), height()) : 0;
    if (nStrip > 0) m_pStrip->setGeometry(0, 0, width(), nStrip);
    m_pView->setGeometry(0, nStrip, width(), height() - nStrip);
  }

  VLinkBanner* m_pStrip = nullptr;
  QWidget* m_pView = nullptr;
};

}  // namespace

CMainFrame::CMainFrame() {
  InitProgramResources();
  setWindowTitle(QStringLiteral("Tyrna"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/tyrna.png")));
  CreateMenuBar();
  CreateAccelerators();
  UpdateCommandUI();
  // Until a saved placement says otherwise: three quarters of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size() * 3 / 4);
}

CMainFrame::~CMainFrame() {
  delete m_pView;
  m_pView = nullptr;
}

QAction* CMainFrame::AddCommand(QWidget* pMenu, const QString& text, unsigned id) {
  auto* action = new QAction(text, pMenu);
  action->setData(id);
  connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
  pMenu->addAction(action);
  m_commandActions.push_back(action);
  return action;
}

void CMainFrame::CreateMenuBar() {
  QMenuBar* bar = menuBar();
  for (const MainMenu::Entry& entry : MainMenu::Bar()) {
    if (entry.kind != MainMenu::Entry::Kind::Popup) {
      AddCommand(bar, QString::fromUtf8(entry.text.c_str()), entry.id);
      continue;
    }
    QMenu* menu = bar->addMenu(QString::fromUtf8(entry.text.c_str()));
    m_popups.emplace_back(menu->menuAction(), &entry);
    // Lock Gauges shows the lock as it stands when its menu opens.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    for (const MainMenu::Entry& item : entry.items) {
      if (item.kind == MainMenu::Entry::Kind::Separator)
        menu->addSeparator();
      else
        AddCommand(menu, QString::fromUtf8(item.text.c_str()), item.id);
    }
  }
}

void CMainFrame::CreateAccelerators() {
  // On the frame itself, not in the menus: they work while the menu bar is out of sight.
  for (const MainMenu::Accelerator& key : MainMenu::Accelerators()) {
    QAction* action = AddCommand(this, QString(), key.id);
    action->setShortcut(QKeySequence(QString::fromLatin1(key.keys)));
    action->setShortcutContext(Qt::WindowShortcut);
  }
}

void CMainFrame::OnCommand(unsigned id) {
  if (m_pView && m_pView->OnCmdMsg(id)) {
    UpdateCommandUI();
    return;
  }
  switch (id) {
    case MainMenu::kAppExit:
      close();
      break;
    case MainMenu::kAppAbout:
      CTyrnaApp::OnAppAbout();
      break;
    default:
      break;
  }
}

QAction* CMainFrame::CommandAction(unsigned id) const {
  for (QAction* action : m_commandActions)
    if (action->data().toUInt() == id) return action;
  return nullptr;
}

bool CMainFrame::IsCommandHandled(unsigned id) {
  return id == MainMenu::kAppExit || id == MainMenu::kAppAbout || CChildView::HasCommand(id);
}

void CMainFrame::UpdateCommandUI() {
  for (QAction* action : m_commandActions) {
    const unsigned id = action->data().toUInt();
    action->setEnabled(IsCommandHandled(id));
    if (id == MainMenu::kLockGauges) CChildView::OnUpdateLockGauges(*action);
  }
  for (const auto& [action, entry] : m_popups) action->setEnabled(MainMenu::IsEnabled(*entry, IsCommandHandled));
}

void CMainFrame::SetFullScreen(bool bFullScreen) {
  if (bFullScreen) {
    if (!IsShownFullScreen()) m_bMaximizedBeforeFullScreen = IsShownMaximized();
    menuBar()->hide();
    ShowInState(Qt::WindowFullScreen);
    return;
  }
  menuBar()->show();
  if (m_bMaximizedBeforeFullScreen)
    ShowInState(Qt::WindowMaximized);
  else
    ShowNormalPlaced();
}

bool CMainFrame::IsShownMaximized() const { return isMaximized() || m_coveredByHand == Qt::WindowMaximized; }

bool CMainFrame::IsShownFullScreen() const { return isFullScreen() || m_coveredByHand == Qt::WindowFullScreen; }

void CMainFrame::ShowInState(Qt::WindowState state) {
  const unsigned request = ++m_nStateRequest;
  const bool wasCovering = m_coveredByHand != Qt::WindowNoState;
  m_coveredByHand = Qt::WindowNoState;
  if (wasCovering) {
    // Qt took the covered area for the normal rectangle: give it the real one back first.
    const PlacementRect& r = m_placement.rcNormalPosition;
    if (r.right > r.left && r.bottom > r.top) setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  // Nothing will carry the state out: the frame takes the area before it shows, so that its
  // first paint is already the whole area.
  const bool noWindowManager = WindowManagerCheck::NoneRuns();
  if (noWindowManager) Cover(state);
  if (state == Qt::WindowFullScreen)
    showFullScreen();
  else
    showMaximized();
  if (noWindowManager) return;
  QTimer::singleShot(kWindowManagerGraceMs, this, [this, state, request] {
    if (request == m_nStateRequest) CoverIfNotCovered(state);
  });
}

void CMainFrame::CoverIfNotCovered(Qt::WindowState state) {
  const QScreen* target = screen();
  if (!target || !(windowState() & state)) return;
  if (frameGeometry().contains(AreaOf(*target, state))) return;  // a window manager carried it out
  // Nobody did.
  Cover(state);
}

void CMainFrame::Cover(Qt::WindowState state) {
  const QScreen* target = screen();
  if (!target) return;
  if (const QRect normal = normalGeometry(); normal.isValid() && !normal.isEmpty())
    m_placement.rcNormalPosition = ToPlacementRect(normal);
  setGeometry(AreaOf(*target, state));
  m_coveredByHand = state;
}

void CMainFrame::ShowNormalPlaced() {
  ++m_nStateRequest;
  const bool wasCovering = m_coveredByHand != Qt::WindowNoState;
  m_coveredByHand = Qt::WindowNoState;
  showNormal();
  const PlacementRect& r = m_placement.rcNormalPosition;
  if (wasCovering && r.right > r.left && r.bottom > r.top)
    setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

int CMainFrame::OnCreate() {
  // The strip over the view, in a band of its own: the view makes room while it shows.
  auto* client = new ClientArea(this);
  m_pLinkBanner = new VLinkBanner(client);
  m_pView = new CChildView(this, client);
  client->Hold(m_pLinkBanner, m_pView);
  setCentralWidget(client);
  m_pView->installEventFilter(this);
  if (m_pView->OnCreate() == -1) {
    delete m_pView;
    m_pView = nullptr;
    m_pLinkBanner = nullptr;
    delete client;
    return -1;
  }
  // The settings have set the gauge lock.
  UpdateCommandUI();
  return 0;
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  if (m_pView && !m_pView->CanClose()) {
    pEvent->ignore();
    return;
  }
  QMainWindow::closeEvent(pEvent);
}

void CMainFrame::ShowLinkState(const QString& advice) {
  if (!m_pLinkBanner) return;
  if (m_pView) m_pLinkBanner->SetTextPixels(m_pView->GaugeCaptionPixels());
  m_pLinkBanner->ShowNoData(advice);
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Panels come and go (a screen loads, a first start places its screen): the strip's text
  // follows their captions once the panels stand.
  if (pWatched == m_pView && (pEvent->type() == QEvent::ChildAdded || pEvent->type() == QEvent::ChildRemoved) &&
      !m_bStripSizePending) {
    m_bStripSizePending = true;
    QTimer::singleShot(0, this, [this] {
      m_bStripSizePending = false;
      if (m_pView && m_pLinkBanner) m_pLinkBanner->SetTextPixels(m_pView->GaugeCaptionPixels());
    });
  }
  return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::focusInEvent(QFocusEvent* pEvent) {
  if (m_pView) m_pView->setFocus();
  QMainWindow::focusInEvent(pEvent);
}

WindowPlacement CMainFrame::GetWindowPlacement() const {
  WindowPlacement placement = m_placement;
  placement.length = WindowPlacement::kLength;
  // In full screen: the state the frame goes back to.
  if (IsShownMaximized() || (IsShownFullScreen() && m_bMaximizedBeforeFullScreen))
    placement.showCmd = WindowPlacement::kShowMaximized;
  else if (isMinimized())
    placement.showCmd = WindowPlacement::kShowMinimized;
  else
    placement.showCmd = WindowPlacement::kShowNormal;
  // The normal rectangle: where the window is while it is shown normal, else where it goes back
  // to, as far as Qt knows it (before the window was ever shown normal it may not).
  // A frame that covers an area itself has its normal rectangle kept aside.
  if (m_coveredByHand != Qt::WindowNoState) return placement;
  const QRect normal =
      placement.showCmd == WindowPlacement::kShowNormal && !isFullScreen() ? geometry() : normalGeometry();
  if (normal.isValid() && !normal.isEmpty()) placement.rcNormalPosition = ToPlacementRect(normal);
  return placement;
}

void CMainFrame::SetWindowPlacement(const WindowPlacement& placement) {
  m_placement = placement;
  std::vector<PlacementRect> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen())
    screens.push_back(ToPlacementRect(primary->availableGeometry()));
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) screens.push_back(ToPlacementRect(screen->availableGeometry()));
  if (const auto rect = PlacementOnScreens::Clamp(placement.rcNormalPosition, screens)) {
    m_placement.rcNormalPosition = *rect;
    setGeometry(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  }
  // A window saved minimised comes back as it was before it was minimised.
  const bool maximised = placement.showCmd == WindowPlacement::kShowMaximized ||
                         (placement.showCmd == WindowPlacement::kShowMinimized &&
                          (placement.flags & WindowPlacement::kRestoreToMaximized) != 0);
  setWindowState(maximised ? (windowState() | Qt::WindowMaximized) & ~Qt::WindowMinimized
                           : windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void CMainFrame::ShowAsPlaced() {
  if (windowState() & Qt::WindowMaximized)
    ShowInState(Qt::WindowMaximized);
  else
    show();
  // A window manager's frame is known once it has taken the window; without one, the frame has
  // its area already.
  const int nWait = WindowManagerCheck::NoneRuns() ? 0 : kWindowManagerGraceMs;
  QTimer::singleShot(nWait, this, [this] {
    if (!m_pView) return;
    const QSize room = ViewRoom();
    m_pView->OnFramePlaced(room.width(), room.height());
  });
}

QSize CMainFrame::ViewRoom() const {
  QSize room = geometry().size();
  if (const QScreen* target = screen()) {
    if (IsShownFullScreen()) {
      room = target->geometry().size();
    } else if (IsShownMaximized()) {
      const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
      room = target->availableGeometry().marginsRemoved(frame).size();
    }
  }
  if (menuBar()->isVisibleTo(this)) room.rheight() -= menuBar()->height();
  return room;
}
