// Writes the owner's manual and the FAQ the program ships (resources/data/Tyrna_Owners.pdf and
// FAQ.pdf, which Help opens from the working folder) from their text in resources/manual/
// (Markdown), with Qt's own document and PDF writer: US Letter pages with the page number at the
// foot of each, the text in Liberation Sans, code in Liberation Mono.
//
//   tyrna_make_manuals [folder]          writes the two files (default: resources/data)
//   tyrna_make_manuals --check [folder]  fails when either differs from what would be written
//
// The files come out byte for byte the same on every run of a machine set up by scripts/setup:
// the fonts are the ones of fonts-liberation2, found under their names or the program fails; Qt's
// hash seed is fixed, so the fonts are written in one order; and the creation date, the one thing
// Qt takes from the clock, is the fixed edition date below.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "generators/GeneratedFile.h"

namespace {

struct Manual {
  const char* source;  // in resources/manual
  const char* pdf;     // in the output folder; the names Help opens
};
constexpr Manual kManuals[] = {{"Tyrna_Owners.md", "Tyrna_Owners.pdf"}, {"FAQ.md", "FAQ.pdf"}};

constexpr const char* kTextFamily = "Liberation Sans";
constexpr const char* kCodeFamily = "Liberation Mono";
constexpr double kTextPoints = 10.0;
constexpr int kResolution = 300;  // dots per inch of the layout
// The edition date written as each file's creation date, in the form Qt writes it for UTC.
constexpr const char* kEditionDate = "20250101000000";

// True when the font database gives the family under its own name (not a stand-in for it).
bool HasFamily(const char* family) { return QFontInfo(QFont(QString::fromLatin1(family))).family() == family; }

// The Markdown's first line without its "# ": the document's title.
QString Title(const QString& markdown) {
  QString first = markdown.section(QLatin1Char('\n'), 0, 0);
  while (first.startsWith(QLatin1Char('#'))) first.remove(0, 1);
  return first.trimmed();
}

// The look of the pages beyond what the Markdown says: code spans and blocks in the fixed-pitch
// family named above rather than whatever the system calls monospace, room above each heading, and
// tables drawn with single thin rules and some room in their cells.
void Typeset(QTextDocument& document) {
  QTextCursor cursor(&document);
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    QTextTableFormat format = table->format();
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderBrush(QColor(0x80, 0x80, 0x80));
    format.setCellSpacing(0);
    format.setCellPadding(3);
    format.setTopMargin(4);
    format.setBottomMargin(6);
    table->setFormat(format);
  }
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (const int level = block.blockFormat().headingLevel(); level > 1) {
      QTextBlockFormat format;
      format.setTopMargin(level == 2 ? 16 : 10);
      format.setBottomMargin(4);
      cursor.setPosition(block.position());
      cursor.mergeBlockFormat(format);
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().fontFixedPitch()) continue;
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      QTextCharFormat format;
      format.setFontFamilies(QStringList{QString::fromLatin1(kCodeFamily)});
      cursor.mergeCharFormat(format);
    }
  }
}

// Replaces the creation date Qt took from the clock (UTC, as main sets the zone) by the edition
// date, which has the same length, so every offset the file lists stays true. None when the file
// does not hold exactly one date of that form.
std::optional<QByteArray> WithEditionDate(QByteArray pdf) {
  const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  if (at < 0 || pdf.indexOf(key, at + 1) >= 0) return std::nullopt;
  const qsizetype digits = at + key.size();
  const qsizetype length = static_cast<qsizetype>(std::char_traits<char>::length(kEditionDate));
  if (pdf.size() < digits + length + 2 || pdf.mid(digits + length, 2) != "Z)") return std::nullopt;
  for (qsizetype i = digits; i < digits + length; ++i)
    if (pdf[i] < '0' || pdf[i] > '9') return std::nullopt;
  pdf.replace(digits, length, kEditionDate);
  return pdf;
}

// The PDF of one Markdown text; none (after a message) when it cannot be made.
std::optional<QByteArray> MakePdf(const QString& markdown, const char* name) {
  QTextDocument document;
  QFont font(QString::fromLatin1(kTextFamily));
  font.setPointSizeF(kTextPoints);
  document.setDefaultFont(font);
  document.setMarkdown(markdown);
  Typeset(document);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(Title(markdown));
    writer.setCreator(QStringLiteral("Tyrna"));
    writer.setResolution(kResolution);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    // Without a page size of its own the document takes the writer's pages, with margins of
    // 2 cm and the page number at the foot of each.
    document.print(&writer);
  }
  std::optional<QByteArray> pdf = WithEditionDate(buffer.data());
  if (!pdf) std::fprintf(stderr, "%s: the creation date is not where it was expected\n", name);
  return pdf;
}

std::optional<QString> ReadText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  // No display is needed, and the clock's date is written in UTC, in one form.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  setenv("TZ", "UTC", 1);
  tzset();
  QHashSeed::setDeterministicGlobalSeed();
  QGuiApplication app(argc, argv);

  const GeneratorArgs args = ReadGeneratorArgs(argc, argv, TYRNA_SOURCE_DIR "/resources/data");
  for (const char* family : {kTextFamily, kCodeFamily}) {
    if (!HasFamily(family)) {
      std::fprintf(stderr, "the font %s is not installed (fonts-liberation2; run scripts/setup)\n", family);
      return 1;
    }
  }
  int result = 0;
  for (const Manual& manual : kManuals) {
    const std::string source = std::string(TYRNA_SOURCE_DIR "/resources/manual/") + manual.source;
    const std::optional<QString> markdown = ReadText(source);
    if (!markdown) {
      std::fprintf(stderr, "cannot read %s\n", source.c_str());
      return 1;
    }
    const std::optional<QByteArray> pdf = MakePdf(*markdown, manual.pdf);
    if (!pdf) return 1;
    const std::string path = args.path + "/" + manual.pdf;
    if (WriteOrCheck(path, pdf->toStdString(), args.check, "tyrna_make_manuals") != 0) {
      result = 1;
      continue;
    }
    if (!args.check) std::printf("wrote %s: %lld bytes\n", path.c_str(), static_cast<long long>(pdf->size()));
  }
  return result;
}
