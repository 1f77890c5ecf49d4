/*
 * Shows a PDF in a window of its own: a QPdfView over a QPdfDocument that the viewer owns, with a
 * button bar above it and the window's own key handling. Open loads into a fresh document and
 * swaps it in only when the load works, then fits the width and jumps to the first page. Paging
 * goes through GoToPage, which clamps to the document's range and asks the view's page navigator
 * to jump. The navigator's currentPageChanged signal, and GoToPage itself, call ShowPageState,
 * which refreshes the page label and enables or disables Previous and Next. The zoom buttons and
 * keys set a factor clamped to kMinZoom..kMaxZoom, and Fit Width hands the zoom back to the view's
 * own width fitting.
 */
#include "app/ui/VDocumentViewer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Makes a bar button with a fixed object name, apart from its visible text.
QPushButton* Button(const QString& text, const char* name, QWidget* pParent) {
  auto* button = new QPushButton(text, pParent);
  button->setObjectName(QString::fromLatin1(name));
  // The keys are the window's: the buttons do not keep the focus from the view.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Gives the clause that says why a file cannot be shown, or an empty string for None.
// DataNotYetAvailable, Unknown and any value the switch does not name fall through to the general
// reason below.
QString ReasonOf(QPdfDocument::Error error) {
  switch (error) {
    case QPdfDocument::Error::None:
      return {};
    case QPdfDocument::Error::FileNotFound:
      return QStringLiteral("the file is not there");
    case QPdfDocument::Error::InvalidFileFormat:
      return QStringLiteral("it is not a PDF file, or it is damaged");
    case QPdfDocument::Error::IncorrectPassword:
      return QStringLiteral("it is protected by a password");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
      return QStringLiteral("its protection is not one Tyrna can read");
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::Unknown:
      break;
  }
  return QStringLiteral("it cannot be read");
}

}  // namespace

// Qt::Window makes the viewer a top-level window even when it has a parent. The document and the
// view are its children, so they are deleted with it. The viewer starts with an empty document, so
// pageCount and CurrentPage can be read before any Open.
VDocumentViewer::VDocumentViewer(QWidget* pParent) : QWidget(pParent, Qt::Window) {
  setObjectName(QStringLiteral("documentViewer"));
  m_pDocument = new QPdfDocument(this);
  m_pView = new QPdfView(this);
  m_pView->setObjectName(QStringLiteral("pages"));
  m_pView->setDocument(m_pDocument);
  // The viewer starts in single-page mode, fitted to the width; Open sets the width fitting again
  // for each file.
  m_pView->setPageMode(QPdfView::PageMode::SinglePage);
  m_pView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  // The keys are the window's (the view would scroll on Page Up and Page Down).
  m_pView->setFocusPolicy(Qt::NoFocus);

  m_pPrevious = Button(QStringLiteral("Previous"), "previous", this);
  m_pNext = Button(QStringLiteral("Next"), "next", this);
  m_pPage = new QLabel(this);
  m_pPage->setObjectName(QStringLiteral("page"));
  QPushButton* zoomOut = Button(QStringLiteral("Zoom Out"), "zoomOut", this);
  QPushButton* zoomIn = Button(QStringLiteral("Zoom In"), "zoomIn", this);
  QPushButton* fitWidth = Button(QStringLiteral("Fit Width"), "fitWidth", this);
  QPushButton* close = Button(QStringLiteral("Close"), "close", this);

  auto* bar = new QHBoxLayout;
  bar->addWidget(m_pPrevious);
  bar->addWidget(m_pNext);
  bar->addWidget(m_pPage);
  bar->addStretch(1);
  bar->addWidget(zoomOut);
  bar->addWidget(zoomIn);
  bar->addWidget(fitWidth);
  bar->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  // Stretch factor 1 gives all spare height to the pages, so the bar keeps its natural height.
  layout->addWidget(m_pView, 1);

  connect(m_pPrevious, &QPushButton::clicked, this, &VDocumentViewer::PreviousPage);
  connect(m_pNext, &QPushButton::clicked, this, &VDocumentViewer::NextPage);
  connect(zoomOut, &QPushButton::clicked, this, &VDocumentViewer::ZoomOut);
  connect(zoomIn, &QPushButton::clicked, this, &VDocumentViewer::ZoomIn);
  connect(fitWidth, &QPushButton::clicked, this, &VDocumentViewer::FitWidth);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // The label also follows page changes that the navigator makes without GoToPage.
  connect(m_pView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &VDocumentViewer::ShowPageState);
  // The buttons and the view take no focus, so the window itself must take it for keyPressEvent to
  // see the keys.
  setFocusPolicy(Qt::StrongFocus);

  // Most of the screen, as a reader opens.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size() * 4 / 5);
  // With the empty document, this blanks the label and disables both page buttons.
  ShowPageState();
}

VDocumentViewer::~VDocumentViewer() = default;

// On failure, the unique_ptr deletes the new document when Open returns, so the view, m_pDocument
// and m_path keep the file already shown. A file that loads but has no pages also fails, with its
// own reason. pWhy may be null.
bool VDocumentViewer::Open(const QString& path, QString* pWhy) {
  // Read once, into a document of its own: one that cannot be shown leaves the one shown.
  auto document = std::make_unique<QPdfDocument>(this);
  const QPdfDocument::Error error = document->load(path);
  if (error != QPdfDocument::Error::None || document->pageCount() < 1) {
    if (pWhy) *pWhy = error != QPdfDocument::Error::None ? ReasonOf(error) : QStringLiteral("it has no pages");
    return false;
  }
  // The view is switched to the new document before the old one is deleted, so the view never
  // holds a deleted document.
  m_pView->setDocument(document.get());
  delete m_pDocument;
  // Once released, the document is owned only through its Qt parent, this window.
  m_pDocument = document.release();
  m_path = path;
  setWindowTitle(QFileInfo(path).fileName() + QStringLiteral(" - Tyrna"));
  // FitWidth drops any custom zoom left from the previous file before the jump to the first page.
  FitWidth();
  GoToPage(0);
  return true;
}

int VDocumentViewer::CurrentPage() const { return m_pView->pageNavigator()->currentPage(); }

// Out-of-range pages are clamped rather than refused. On a 10-page document, -1 goes to page 0 and
// 15 goes to page 9. With no pages, nothing happens.
void VDocumentViewer::GoToPage(int nPage) {
  const int pages = m_pDocument->pageCount();
  if (pages < 1) return;
  // The jump passes an empty location and the view's present zoom factor.
  m_pView->pageNavigator()->jump(std::clamp(nPage, 0, pages - 1), QPointF(), m_pView->zoomFactor());
  // The state is refreshed here directly, as well as through the navigator's signal.
  ShowPageState();
}

// On the last page this clamps back to the same page, so Page Down there does nothing even though
// the key bypasses the disabled button.
void VDocumentViewer::NextPage() { GoToPage(CurrentPage() + 1); }

void VDocumentViewer::PreviousPage() { GoToPage(CurrentPage() - 1); }

// Custom mode is set first so that the view stops fitting the width and keeps the factor. Example:
// 1.0 zoomed in gives 1.25; 0.25 zoomed out gives 0.2, clamped to 0.25; 8.0 zoomed in stays 8.0.
void VDocumentViewer::ZoomTo(double factor) {
  m_pView->setZoomMode(QPdfView::ZoomMode::Custom);
  m_pView->setZoomFactor(std::clamp(factor, kMinZoom, kMaxZoom));
}

void VDocumentViewer::ZoomIn() { ZoomTo(m_pView->zoomFactor() * kZoomStep); }

void VDocumentViewer::ZoomOut() { ZoomTo(m_pView->zoomFactor() / kZoomStep); }

void VDocumentViewer::FitWidth() { m_pView->setZoomMode(QPdfView::ZoomMode::FitToWidth); }

// Pages are shown counted from 1: the navigator's page 0 of 12 reads "Page 1 of 12". Previous is
// enabled only past the first page and Next only before the last; with no pages both are off and
// the label is empty.
void VDocumentViewer::ShowPageState() {
  const int pages = m_pDocument->pageCount();
  const int page = CurrentPage();
  m_pPage->setText(pages > 0 ? QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages) : QString());
  m_pPrevious->setEnabled(pages > 0 && page > 0);
  m_pNext->setEnabled(pages > 0 && page < pages - 1);
}

// The page keys act whatever modifiers are held. The zoom keys act only with Ctrl, and Ctrl with =
// zooms in just as Ctrl with + does. Any other key, or a zoom key without Ctrl, goes on to
// QWidget's handler.
void VDocumentViewer::keyPressEvent(QKeyEvent* pEvent) {
  const bool bControl = pEvent->modifiers() & Qt::ControlModifier;
  switch (pEvent->key()) {
    case Qt::Key_PageDown:
      NextPage();
      return;
    case Qt::Key_PageUp:
      PreviousPage();
      return;
    case Qt::Key_Home:
      GoToPage(0);
      return;
    case Qt::Key_End:
      // With no pages this asks for page -1, and GoToPage returns without acting.
      GoToPage(m_pDocument->pageCount() - 1);
      return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (bControl) {
        ZoomIn();
        return;
      }
      break;
    case Qt::Key_Minus:
      if (bControl) {
        ZoomOut();
        return;
      }
      break;
    case Qt::Key_0:
      if (bControl) {
        FitWidth();
        return;
      }
      break;
    default:
      break;
  }
  QWidget::keyPressEvent(pEvent);
}
