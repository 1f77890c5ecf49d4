#include "app/ui/CMainFrame.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <vector>

#include "app/PlacementOnScreens.h"
#include "app/ui/CChildView.h"
#include "app/ui/CTyrnaApp.h"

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

}  // namespace

CMainFrame::CMainFrame() {
  InitProgramResources();
  setWindowTitle(QStringLiteral("Tyrna"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/tyrna.png")));
  CreateMenuBar();
  // Until a saved placement says otherwise: three quarters of the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size() * 3 / 4);
}

CMainFrame::~CMainFrame() {
  delete m_pView;
  m_pView = nullptr;
}

void CMainFrame::CreateMenuBar() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&About Tyrna..."), this, [] { CTyrnaApp::OnAppAbout(); });
}

int CMainFrame::OnCreate() {
  m_pView = new CChildView(this, this);
  setCentralWidget(m_pView);
  if (m_pView->OnCreate() == -1) {
    delete m_pView;
    m_pView = nullptr;
    return -1;
  }
  return 0;
}

void CMainFrame::focusInEvent(QFocusEvent* pEvent) {
  if (m_pView) m_pView->setFocus();
  QMainWindow::focusInEvent(pEvent);
}

WindowPlacement CMainFrame::GetWindowPlacement() const {
  WindowPlacement placement = m_placement;
  placement.length = WindowPlacement::kLength;
  if (isMaximized())
    placement.showCmd = WindowPlacement::kShowMaximized;
  else if (isMinimized())
    placement.showCmd = WindowPlacement::kShowMinimized;
  else
    placement.showCmd = WindowPlacement::kShowNormal;
  // The normal rectangle: where the window is while it is shown normal, else where it goes back
  // to, as far as Qt knows it (before the window was ever shown normal it may not).
  const QRect normal =
      placement.showCmd == WindowPlacement::kShowNormal && !isFullScreen() ? geometry() : normalGeometry();
  if (normal.isValid() && !normal.isEmpty()) placement.rcNormalPosition = ToPlacementRect(normal);
  return placement;
}

void CMainFrame::SetWindowPlacement(const WindowPlacement& placement) {
  m_placement = placement;
  std::vector<PlacementRect> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(ToPlacementRect(primary->availableGeometry()));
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
    showMaximized();
  else
    show();
}
