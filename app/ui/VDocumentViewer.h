#pragma once
// Help's own window for a PDF (the owner's manual, the FAQ) where the desktop has no program that
// shows one: the pages one at a time, fitted to the window's width, with buttons and keys to page
// through (Previous and Next, Page Up and Page Down, Home and End) and to zoom (Zoom Out, Zoom In,
// Fit Width; Ctrl with -, + and 0). A window of its own beside the main window, never modal: the
// vehicle's screen goes on behind it.

#include <QString>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QPushButton;

class VDocumentViewer : public QWidget {
  Q_OBJECT

public:
  // Zoom steps, as factors of the page's natural size.
  static constexpr double kZoomStep = 1.25;
  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 8.0;

  explicit VDocumentViewer(QWidget* pParent = nullptr);
  ~VDocumentViewer() override;

  // Loads the PDF at path (a full path) at its first page; the window's title names the file.
  // False when it cannot be shown, with why (the reader's reason) in *pWhy; what was shown stays.
  bool Open(const QString& path, QString* pWhy = nullptr);
  const QString& Path() const { return m_path; }

  QPdfDocument* Document() const { return m_pDocument; }
  QPdfView* View() const { return m_pView; }
  // The page shown, from 0.
  int CurrentPage() const;

  void GoToPage(int nPage);
  void NextPage();
  void PreviousPage();
  void ZoomIn();
  void ZoomOut();
  void FitWidth();

protected:
  void keyPressEvent(QKeyEvent* pEvent) override;

private:
  void ShowPageState();
  void ZoomTo(double factor);

  QString m_path;
  QPdfDocument* m_pDocument;
  QPdfView* m_pView;
  QPushButton* m_pPrevious;
  QPushButton* m_pNext;
  QLabel* m_pPage;
};
