// Help, Tyrna Manual and Tyrna FAQ in the real frame and view, with the desktop's associations in
// folders of the test's own: where the desktop has no program for PDF files, Help shows the
// shipped file in the program's own window at its first page, pages through it and zooms, and the
// desktop's opener is never asked; where it has one, the desktop shows it. A file that is missing,
// that may not be read or that is no PDF is said with its path. A picture of the window is left in
// the build folder (screenshots/help-viewer.png) for a person to look at.

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/MainMenu.h"
#include "app/ShellSettings.h"
#include "app/ui/CChildView.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTyrnaApp.h"
#include "app/ui/VDocumentViewer.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TestDesktop.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/VDataLog.h"

namespace {

CTyrnaApp& App() { return *TheApp(); }

// Pixels of an image that are not white: a page drawn with its text.
int InkedPixels(const QImage& image) {
  int inked = 0;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); y += 2)
    for (int x = 0; x < rgb.width(); x += 2)
      if (qGray(rgb.pixel(x, y)) < 128) ++inked;
  return inked;
}

}  // namespace

class TestHelp : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_boxes.clear();
    m_opened.clear();
    App().UserInterface().SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_boxes << box->text();
      return int(QDialog::Rejected);
    });
    App().UserInterface().SetUrlOpener([this](const QUrl& url) {
      m_opened.push_back(url);
      return true;
    });
    // The desktop's folders: all here, and empty.
    m_desktop = std::make_unique<TestDesktop>();

    CopyAllShippedData();
    CopyShippedScreen();
    ShellSettings settings;
    VDataLog log;
    settings.LoadSettings(log);
    settings.m_strPort = "/dev/tyrna-test-no-such-port";
    settings.m_placement.showCmd = WindowPlacement::kShowNormal;
    settings.m_placement.rcNormalPosition = {0, 0, 760, 560};
    QVERIFY(settings.SaveSettings(log));
    m_frame = std::make_unique<CMainFrame>();
    QCOMPARE(m_frame->OnCreate(), 0);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
  }
  void cleanup() {
    m_frame.reset();
    App().UserInterface().SetDialogRunner(nullptr);
    App().UserInterface().SetUrlOpener(nullptr);
    m_desktop.reset();
    m_dir.reset();
  }

  void WithoutADesktopReaderTheProgramShowsTheManual() {
    m_frame->OnCommand(MainMenu::kHelpManual);
    QVERIFY(m_opened.empty());
    QVERIFY2(m_boxes.isEmpty(), qPrintable(m_boxes.join('\n')));
    VDocumentViewer* viewer = m_frame->View()->DocumentViewer();
    QVERIFY(viewer);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->Path(), QString::fromStdString(m_dir->Path() + "/" + CChildView::kManualFile));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Tyrna_Owners.pdf - Tyrna"));
    QCOMPARE(viewer->Document()->status(), QPdfDocument::Status::Ready);
    const int pages = viewer->Document()->pageCount();
    QVERIFY(pages >= 2);
    QCOMPARE(viewer->CurrentPage(), 0);
    auto* pageLabel = viewer->findChild<QLabel*>("page");
    QCOMPARE(pageLabel->text(), QStringLiteral("Page 1 of %1").arg(pages));
    // The first page is drawn: text on white.
    QTRY_VERIFY_WITH_TIMEOUT(InkedPixels(viewer->View()->viewport()->grab().toImage()) > 200, 20000);
    const QString folder = QStringLiteral(TYRNA_BINARY_DIR "/screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(viewer->grab().save(folder + QStringLiteral("/help-viewer.png")));

    // Paging by the buttons and the keys, within the document.
    auto* previous = viewer->findChild<QPushButton*>("previous");
    auto* next = viewer->findChild<QPushButton*>("next");
    QVERIFY(!previous->isEnabled());
    next->click();
    QCOMPARE(viewer->CurrentPage(), 1);
    QCOMPARE(pageLabel->text(), QStringLiteral("Page 2 of %1").arg(pages));
    QVERIFY(previous->isEnabled());
    QTest::keyClick(viewer, Qt::Key_End);
    QCOMPARE(viewer->CurrentPage(), pages - 1);
    QVERIFY(!next->isEnabled());
    QTest::keyClick(viewer, Qt::Key_PageDown);
    QCOMPARE(viewer->CurrentPage(), pages - 1);
    QTest::keyClick(viewer, Qt::Key_PageUp);
    QCOMPARE(viewer->CurrentPage(), pages - 2);
    QTest::keyClick(viewer, Qt::Key_Home);
    QCOMPARE(viewer->CurrentPage(), 0);

    // Zoom: in, out, and back to the window's width.
    const qreal fitted = viewer->View()->zoomFactor();
    viewer->findChild<QPushButton*>("zoomIn")->click();
    QCOMPARE(viewer->View()->zoomMode(), QPdfView::ZoomMode::Custom);
    QVERIFY(viewer->View()->zoomFactor() > fitted);
    QTest::keyClick(viewer, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(viewer, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(viewer->View()->zoomFactor() < fitted);
    QTest::keyClick(viewer, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(viewer->View()->zoomMode(), QPdfView::ZoomMode::FitToWidth);

    // The FAQ in the same window, at its first page.
    m_frame->OnCommand(MainMenu::kHelpFaq);
    QCOMPARE(m_frame->View()->DocumentViewer(), viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("FAQ.pdf - Tyrna"));
    QCOMPARE(viewer->CurrentPage(), 0);
    QVERIFY(m_opened.empty());
  }

  void WithADesktopReaderTheDesktopShowsIt() {
    m_desktop->InstallProgramFor("application/pdf");
    m_frame->OnCommand(MainMenu::kHelpManual);
    QCOMPARE(m_opened,
             std::vector<QUrl>{QUrl::fromLocalFile(QString::fromStdString(m_dir->Path() + "/Tyrna_Owners.pdf"))});
    QVERIFY(!m_frame->View()->DocumentViewer());
    QVERIFY(m_boxes.isEmpty());
  }

  void AFileThatCannotBeShownIsSaidWithItsPath() {
    const std::string manual = m_dir->Path() + "/" + CChildView::kManualFile;
    QVERIFY(std::remove(CChildView::kFaqFile) == 0);
    m_frame->OnCommand(MainMenu::kHelpFaq);
    WriteFileBytes(CChildView::kManualFile, "%PDF-1.4 not a document");
    m_frame->OnCommand(MainMenu::kHelpManual);
    QCOMPARE(m_boxes, (QStringList{QString::fromStdString("FAQ.pdf is not in Tyrna's folder " + m_dir->Path() +
                                                          ".\nCopy it there to read it from the Help menu."),
                                   QString::fromStdString(manual + " cannot be shown: it is not a PDF file, or it "
                                                                   "is damaged.")}));
    m_boxes.clear();
    QVERIFY(::chmod(CChildView::kManualFile, 0) == 0);
    {
      WithoutFileOverride bits;
      m_frame->OnCommand(MainMenu::kHelpManual);
    }
    QCOMPARE(m_boxes, QStringList{QString::fromStdString(manual + " cannot be read: Permission denied.")});
    QVERIFY(m_opened.empty());
  }

private:
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<TestDesktop> m_desktop;
  std::unique_ptr<CMainFrame> m_frame;
  QStringList m_boxes;
  std::vector<QUrl> m_opened;
};

int main(int argc, char** argv) {
  CTyrnaApp app(argc, argv);
  TestHelp test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_Help.moc"
