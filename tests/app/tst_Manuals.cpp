// The owner's manual and the FAQ as they ship in resources/data, under the names Help opens, read
// as a PDF reader reads them (Qt PDF): each opens, carries its title, has its page number at the
// foot of every page in order, begins with its first heading, and holds every heading of its
// Markdown in order, so no part of the text was lost on the way. (That each file is what the
// generator writes from the Markdown is the test Manuals.AreWhatTheGeneratorWrites.)

#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>
#include <string>

#include "app/ui/CChildView.h"
#include "tests/support/TempWorkDir.h"

namespace {

// The text without any blank or line break: lines wrap wherever the page ends them.
QString Squeezed(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The headings of a Markdown text, in order, as they read (without their marks).
QStringList Headings(const QString& markdown) {
  QStringList headings;
  for (const QString& line : markdown.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1Char('#'))) continue;
    QString heading = line;
    heading.remove(QRegularExpression(QStringLiteral("^#+\\s*")));
    heading.remove(QLatin1Char('`'));
    heading.remove(QLatin1Char('*'));
    headings << heading.trimmed();
  }
  return headings;
}

}  // namespace

class TestManuals : public QObject {
  Q_OBJECT

private slots:
  void EachOpensWholeUnderTheNameHelpOpens_data() {
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("markdown");
    QTest::newRow("owner's manual") << QString::fromLatin1(CChildView::kManualFile)
                                    << QStringLiteral("Tyrna_Owners.md");
    QTest::newRow("FAQ") << QString::fromLatin1(CChildView::kFaqFile) << QStringLiteral("FAQ.md");
  }

  void EachOpensWholeUnderTheNameHelpOpens() {
    QFETCH(QString, pdf);
    QFETCH(QString, markdown);
    QFile source(QStringLiteral(TYRNA_SOURCE_DIR "/resources/manual/") + markdown);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QStringList headings = Headings(QString::fromUtf8(source.readAll()));
    QVERIFY(headings.size() > 1);

    QPdfDocument document;
    QCOMPARE(document.load(QString::fromStdString(ShippedDataPath(pdf.toStdString()))), QPdfDocument::Error::None);
    QCOMPARE(document.metaData(QPdfDocument::MetaDataField::Title).toString(), headings.front());
    const int pages = document.pageCount();
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));

    QString whole;
    for (int page = 0; page < pages; ++page) {
      const QString text = document.getAllText(page).text().trimmed();
      QVERIFY2(text.endsWith(QString::number(page + 1)),
               qPrintable(QStringLiteral("page %1 ends: ").arg(page + 1) + text.right(40)));
      whole += text;
    }
    QVERIFY2(whole.startsWith(headings.front()), qPrintable(whole.left(80)));
    const QString squeezed = Squeezed(whole);
    qsizetype from = 0;
    for (const QString& heading : headings) {
      const qsizetype at = squeezed.indexOf(Squeezed(heading), from);
      QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + heading));
      from = at + 1;
    }
  }
};

QTEST_MAIN(TestManuals)

#include "tst_Manuals.moc"
