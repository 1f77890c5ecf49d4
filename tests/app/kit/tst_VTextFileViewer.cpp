// The program's own window for a text file: the text split at every kind of line end with tabs
// lined up; a file far beyond the size bound shown by its newest lines, from a whole line, with
// the window saying so and taking events all the while it is read; Windows-1252 text shown as
// meant; and a file that cannot be read after all said with its path, the window closed.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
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

  // 16 MB of tabs, each of which becomes up to 8 spaces. Closed at any moment while the file is
  // read, decoded and laid out, the window hands the window's thread back at once (in a few
  // milliseconds; a thread that went on with the whole file held it 0.4 to 1.5 s on an idle
  // machine, seconds on a loaded one). Shown, the text holds no more than kMaxLaidOut characters,
  // its tabs lined up as far as that goes.
  void ClosingWhileTheFileIsLaidOutEndsAtOnce() {
    const std::string tabs = std::string(1023, '\t') + '\n';
    {
      std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("tabs.txt", "wb"), &std::fclose);
      QVERIFY(file);
      for (size_t written = 0; written < WholeFile::kMaxBytes; written += tabs.size())
        QCOMPARE(std::fwrite(tabs.data(), 1, tabs.size(), file.get()), tabs.size());
    }
    QCOMPARE(std::filesystem::file_size("tabs.txt"), WholeFile::kMaxBytes);
    // While it reads, just after (decoding), and while it lays out.
    for (const unsigned long msOpen : {0, 10, 50, 200, 800}) {
      QElapsedTimer closing;
      {
        VTextFileViewer viewer("tabs.txt");
        QThread::msleep(msOpen);
        closing.start();
      }
      const qint64 ms = closing.elapsed();
      qInfo("closed %lu ms after it opened, in %lld ms", msOpen, ms);
      QVERIFY2(ms < 250, qPrintable(QString::number(ms)));
    }
    std::atomic<bool> stop{true};
    QCOMPARE(VTextLinesView::Lines::Split(QString(1 << 20, u'\t'), &stop).text.size(), 0);

    VTextFileViewer viewer("tabs.txt");
    QTRY_VERIFY_WITH_TIMEOUT(viewer.IsLoaded(), 60000);
    const VTextLinesView* view = viewer.View();
    QCOMPARE(size_t(view->LineCount()), WholeFile::kMaxBytes / tabs.size());
    QCOMPARE(view->Line(0), QString(1023 * 8, u' '));
    QCOMPARE(view->Line(view->LineCount() - 1), QString(1023, u' '));
    qsizetype chars = 0;
    for (int i = 0; i < view->LineCount(); ++i) chars += view->Line(i).size();
    QVERIFY2(chars <= VTextLinesView::Lines::kMaxLaidOut, qPrintable(QString::number(chars)));
  }

  // Windows-1252 bytes show as meant, also where they come only after much UTF-8-like text (the
  // whole file is read one way); UTF-8 stays as it is, also across many characters of more than
  // one byte; an empty file says so.
  void TextShowsAsMeant() {
    const std::string degreesUtf8 = [] {
      std::string bytes;
      for (int i = 0; i < 100000; ++i) bytes += "\xC2\xB0";
      return bytes;
    }();
    const QString degrees(100000, QChar(0xB0));
    QString degreesAsWindows;
    for (int i = 0; i < 100000; ++i) degreesAsWindows += QStringLiteral("\u00C2\u00B0");
    const struct {
      const char* name;
      std::string bytes;
      QString line;  // the last
    } files[] = {
        {"windows.txt",
         "Coolant 230 \xB0"
         "F\r\n",
         QStringLiteral("Coolant 230 \u00B0F")},
        {"utf8.txt",
         "Coolant 110 \xC2\xB0"
         "C\n",
         QStringLiteral("Coolant 110 \u00B0C")},
        {"empty.txt", "", QString()},
        {"degrees.txt", "x" + degreesUtf8, QLatin1Char('x') + degrees},
        {"late-windows.txt", degreesUtf8 + "\xB0", degreesAsWindows + QChar(0xB0)},
    };
    for (const auto& file : files) {
      WriteFileBytes(file.name, file.bytes);
      VTextFileViewer viewer(file.name);
      QTRY_VERIFY(viewer.IsLoaded());
      QCOMPARE(viewer.View()->Line(viewer.View()->LastLineInView()), file.line);
      QCOMPARE(viewer.Note().endsWith(QStringLiteral("\nThe file is empty.")), file.bytes.empty());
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
