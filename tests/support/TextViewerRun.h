#pragma once
// The program's text file viewer run as the program runs it, modally, in a dialog runner of a
// test: it waits for the viewer to show its file, notes what it shows and whether it is the modal
// window on top (the one that takes the user's input while the dialog that asked waits), uses it
// as a person would (Home and End, then its Close button), and returns what exec returned.

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "app/ui/kit/VTextFileViewer.h"
#include "app/ui/kit/VTextLinesView.h"

struct TextViewerRun {
  bool bLoaded = false;
  bool bOnTop = false;  // the viewer was the modal window on top, which no other blocks
  QString title;
  QString note;
  int nLines = 0;
  QString firstLineInView;
  QString lastLineInView;
  bool bLastLineInView = false;
  bool bHomeAndEndScroll = false;
  bool bClosedByClick = false;  // its Close button took the mouse
  QImage picture;               // the window as it showed the file
  int nResult = -1;

  // What was not as a person needs it, one word a fault; empty when the viewer showed its file,
  // on top, with its last line in view, scrolled with Home and End and closed with its button.
  QString Faults() const {
    QStringList faults;
    if (!bLoaded) faults << QStringLiteral("not-loaded");
    if (!bOnTop) faults << QStringLiteral("not-on-top");
    if (!bLastLineInView) faults << QStringLiteral("last-line-not-in-view");
    if (!bHomeAndEndScroll) faults << QStringLiteral("home-end-do-not-scroll");
    if (!bClosedByClick) faults << QStringLiteral("close-does-not-close");
    return faults.join(QLatin1Char(' '));
  }

  // Runs viewer; a viewer that shows nothing within the time is closed, with bLoaded false.
  void Run(VTextFileViewer& viewer) {
    QObject::connect(&viewer, &VTextFileViewer::Loaded, &viewer, [this, &viewer] {
      VTextLinesView* view = viewer.View();
      bLoaded = true;
      bOnTop = QApplication::activeModalWidget() == &viewer;
      title = viewer.windowTitle();
      note = viewer.Note();
      nLines = view->LineCount();
      firstLineInView = view->Line(view->FirstLineInView());
      lastLineInView = view->Line(view->LastLineInView());
      bLastLineInView = nLines > 0 && view->LastLineInView() == nLines - 1;
      // The scroll bars as they come with the text.
      QCoreApplication::processEvents();
      picture = viewer.grab().toImage();
      QTest::keyClick(view, Qt::Key_Home);
      const bool bHome = view->FirstLineInView() == 0;
      QTest::keyClick(view, Qt::Key_End);
      bHomeAndEndScroll = bHome && view->LastLineInView() == nLines - 1;
      QAbstractButton* close = viewer.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
      QTest::mouseClick(close, Qt::LeftButton);
      bClosedByClick = !viewer.isVisible();
    });
    // A viewer that does not close on its own here fails the test instead of holding it.
    QTimer::singleShot(60000, &viewer, &QDialog::reject);
    nResult = viewer.exec();
  }
};
