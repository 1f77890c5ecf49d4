// The program's own window for a text file: the text split at every kind of line end with tabs
// lined up; a file far beyond the size bound shown by its newest lines, from a whole line, with
// the window saying so and taking events all the while it is read; Windows-1252 text shown as
// meant; and a file that cannot be read after all said with its path, the window closed.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/kit/QtUserInterface.h"
#include "app/ui/kit/VTextFileViewer.h"
#include "app/ui/kit/VTextLinesView.h"
#include "platform/WholeFile.h"
#include "tests/support/TempWorkDir.h"

class TestTextFileViewer : public QObject {
  Q_OBJECT

private slots:
  void init() {
    m_dir = std::make_unique<TempWorkDir>();
    m_ui = std::make_unique<QtUserInterface>();
    SetUserInterface(m_ui.get());
    m_boxes.clear();
    m_ui->SetDialogRunner([this](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) m_boxes << box->text();
      return int(QDialog::Rejected);
    });
  }
  void cleanup() {
    SetUserInterface(nullptr);
    m_ui.reset();
    m_dir.reset();
  }

  void LinesSplitAtEveryLineEnd_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("no line end") << QStringLiteral("a") << QStringList{"a"};
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF and lone CR") << QStringLiteral("a\rb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("empty lines") << QStringLiteral("\n\r\n") << QStringList{"", ""};
    QTest::newRow("tabs to columns of 8") << QStringLiteral("a\tb\n1234567\tx\n12345678\ty")
                                          << QStringList{"a       b", "1234567 x", "12345678        y"};
  }
  void LinesSplitAtEveryLineEnd() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const VTextLinesView::Lines split = VTextLinesView::Lines::Split(text);
    QStringList got;
    qsizetype longest = 0;
    for (int i = 0; i < split.Count(); ++i) {
      got << split.Line(i);
      longest = std::max(longest, split.Line(i).size());
    }
    QCOMPARE(got, lines);
    QCOMPARE(split.longest, longest);
  }

  // A log of weeks, larger than the bound: its last part, from its first whole row, with the
  // newest row in view; the window says what it shows. It shows at once and takes its events
  // while the file is read.
  void AFileFarBeyondTheBoundShowsItsNewestLines() {
    const size_t rows = (WholeFile::kMaxBytes + (size_t{4} << 20)) / 20;
    {
      std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("weeks.txt", "wb"), &std::fclose);
      QVERIFY(file);
      for (size_t row = 0; row < rows; ++row)
        std::fprintf(file.get(), "%02zu:%02zu,row %08zu\r\n", row / 60 % 24, row % 60, row);
    }
    const auto bytes = std::filesystem::file_size("weeks.txt");
    QVERIFY(bytes > WholeFile::kMaxBytes);

    QElapsedTimer loading;
    loading.start();
    VTextFileViewer viewer("weeks.txt");
    viewer.show();
    QVERIFY(!viewer.IsLoaded());
    QCOMPARE(viewer.Note(), QString::fromStdString("Reading " + m_dir->Path() + "/weeks.txt ..."));
    // The longest the window's thread went without taking an event while the file was read.
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    sinceTick.start();
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    ticks.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(viewer.IsLoaded(), 60000);
    ticks.stop();
    qInfo("read and shown in %lld ms; the window's thread took events at most %lld ms apart", loading.elapsed(),
          longestGap);
    QVERIFY2(longestGap < 2000, qPrintable(QString::number(longestGap)));

    VTextLinesView* view = viewer.View();
    QCOMPARE(view->Line(view->LastLineInView()),
             QString::asprintf("%02zu:%02zu,row %08zu", (rows - 1) / 60 % 24, (rows - 1) % 60, rows - 1));
    QCOMPARE(view->LastLineInView(), view->LineCount() - 1);
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d,row \\d{8}$")).match(view->Line(0)).hasMatch());
    // 20 bytes a row: every whole row within the bound.
    QCOMPARE(size_t(view->LineCount()), WholeFile::kMaxBytes / 20);
    QCOMPARE(viewer.Note(), QString::fromStdString(m_dir->Path() + "/weeks.txt\nThe file holds ") +
                                QString::number(double(bytes) / 1048576.0, 'f', 1) +
                                QStringLiteral(" MB: only its newest lines, its last 16.0 MB, are shown."));
    QVERIFY(m_boxes.isEmpty());
  }

  // Windows-1252 bytes show as meant; UTF-8 stays as it is; an empty file says so.
  void TextShowsAsMeant() {
    WriteFileBytes("windows.txt",
                   "Coolant 230 \xB0"
                   "F\r\n");
    WriteFileBytes("utf8.txt",
                   "Coolant 110 \xC2\xB0"
                   "C\n");
    WriteFileBytes("empty.txt", "");
    for (const auto& [name, line] : {std::pair{"windows.txt", "Coolant 230 \u00B0F"},
                                     std::pair{"utf8.txt", "Coolant 110 \u00B0C"}, std::pair{"empty.txt", ""}}) {
      VTextFileViewer viewer(name);
      QTRY_VERIFY(viewer.IsLoaded());
      QCOMPARE(viewer.View()->Line(viewer.View()->LastLineInView()), QString::fromUtf8(line));
      QCOMPARE(viewer.Note().endsWith(QStringLiteral("\nThe file is empty.")), std::string(name) == "empty.txt");
    }
  }

  // A file gone between the asking and the reading: said with its path, and the window closes.
  void AFileThatCannotBeReadAfterAllIsSaid() {
    VTextFileViewer viewer("gone.txt");
    viewer.show();
    QVERIFY(viewer.isVisible());
    QTRY_VERIFY(!viewer.isVisible());
    QCOMPARE(m_boxes, QStringList{QString::fromStdString(m_dir->Path() + "/gone.txt is not there.")});
    QVERIFY(!viewer.IsLoaded());
  }

private:
  std::unique_ptr<TempWorkDir> m_dir;
  std::unique_ptr<QtUserInterface> m_ui;
  QStringList m_boxes;
};

QTEST_MAIN(TestTextFileViewer)
#include "tst_VTextFileViewer.moc"
