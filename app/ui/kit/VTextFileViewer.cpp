#include "app/ui/kit/VTextFileViewer.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string_view>

#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/VTextLinesView.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "platform/UserInterface.h"
#include "platform/WholeFile.h"

struct VTextFileViewer::Result {
  WholeFile::State state = WholeFile::State::Missing;
  std::string reason;     // why it was not read, as a message puts it after the path
  size_t nLeftOut = 0;    // the bytes of the file before the lines shown
  size_t nFileBytes = 0;  // the file's size as it was read
  VTextLinesView::Lines lines;
};

namespace {

QString MegaBytes(size_t bytes) {
  return QString::number(static_cast<double>(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

// Bytes decoded between two looks at the stop flag: a millisecond or so.
constexpr size_t kStopCheckBytes = size_t{64} << 10;

// The end of the part of bytes that starts at start: kStopCheckBytes on, moved past up to three
// UTF-8 continuation bytes so that it falls before the first byte of a character. (Four in a row
// are not UTF-8, so where the part ends then, the text is not UTF-8 either way.)
size_t PartEnd(std::string_view bytes, size_t start) {
  size_t end = std::min(bytes.size(), start + kStopCheckBytes);
  for (int n = 0; n < 3 && end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80; ++n) ++end;
  return end;
}

// bytes as text, as TextToUtf8 reads them (UTF-8, or Windows-1252 where the whole is not UTF-8),
// a part at a time, looking at stop before each part: empty once stop is set.
QString DecodeText(std::string_view bytes, const std::atomic<bool>& stop) {
  bool bUtf8 = true;
  for (size_t start = 0; start < bytes.size() && bUtf8;) {
    if (stop.load(std::memory_order_relaxed)) return {};
    const size_t end = PartEnd(bytes, start);
    bUtf8 = IsValidUtf8(bytes.substr(start, end - start));
    start = end;
  }
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (size_t start = 0; start < bytes.size();) {
    if (stop.load(std::memory_order_relaxed)) return {};
    const size_t end = PartEnd(bytes, start);
    const std::string_view part = bytes.substr(start, end - start);
    if (bUtf8)
      text.append(QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())));
    else
      text.append(QString::fromStdString(Cp1252ToUtf8(part)));
    start = end;
  }
  return text;
}

}  // namespace

VTextFileViewer::VTextFileViewer(const std::string& path, QWidget* pParent) : QDialog(pParent), m_path(path) {
  setObjectName(QStringLiteral("textFileViewer"));
  m_shownPath = FromLocal(AbsolutePathOf(path));
  setWindowTitle(QFileInfo(m_shownPath).fileName() + QStringLiteral(" - Tyrna"));

  m_pNote = new QLabel(this);
  m_pNote->setObjectName(QStringLiteral("note"));
  // Names from files: never rich text.
  m_pNote->setTextFormat(Qt::PlainText);
  m_pNote->setWordWrap(true);
  m_pNote->setText(QStringLiteral("Reading %1 ...").arg(m_shownPath));
  m_pView = new VTextLinesView(this);
  m_pView->setObjectName(QStringLiteral("text"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_pNote);
  layout->addWidget(m_pView, 1);
  layout->addWidget(buttons);
  m_pView->setFocus();
  // Most of the screen, as a reader opens.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size() * 4 / 5);

  m_reader = std::thread([this] {
    auto result = std::make_shared<Result>();
    const WholeFile file = WholeFile::ReadEnd(m_path, WholeFile::kMaxBytes, &m_bStop);
    result->state = file.GetState();
    result->reason = result->state == WholeFile::State::Missing ? "is not there" : file.Reason();
    if (result->state == WholeFile::State::Read) {
      std::string_view bytes = file.Bytes();
      result->nFileBytes = file.LeftOut() + bytes.size();
      // After a part left out, the text starts at its first whole line.
      if (file.LeftOut() > 0) {
        const size_t lineEnd = bytes.find('\n');
        bytes = lineEnd == std::string_view::npos ? std::string_view() : bytes.substr(lineEnd + 1);
      }
      result->nLeftOut = result->nFileBytes - bytes.size();
      result->lines = VTextLinesView::Lines::Split(DecodeText(bytes, m_bStop), &m_bStop);
    }
    // Told to stop: what was read, decoded or split so far is dropped.
    if (m_bStop.load()) return;
    QMetaObject::invokeMethod(
        this, [this, result] { ShowResult(*result); }, Qt::QueuedConnection);
  });
}

VTextFileViewer::~VTextFileViewer() {
  // The reader looks at the flag after every 64 kB it reads from the disk, decodes or splits into
  // lines, so it ends within milliseconds, however large the file and wherever it is.
  m_bStop = true;
  if (m_reader.joinable()) m_reader.join();
}

QString VTextFileViewer::Note() const { return m_pNote->text(); }

void VTextFileViewer::ShowResult(Result& result) {
  if (result.state != WholeFile::State::Read) {
    const QString said = m_shownPath + QLatin1Char(' ') + QString::fromStdString(result.reason) + QLatin1Char('.');
    m_pNote->setText(said);
    ShowMessageBox(said.toStdString(), "Tyrna", MB_OK | MB_ICONWARNING);
    reject();
    return;
  }
  QString note = m_shownPath;
  if (result.nLeftOut > 0)
    note += QStringLiteral("\nThe file holds %1: only its newest lines, its last %2, are shown.")
                .arg(MegaBytes(result.nFileBytes), MegaBytes(result.nFileBytes - result.nLeftOut));
  else if (result.lines.Count() == 0)
    note += QStringLiteral("\nThe file is empty.");
  m_pNote->setText(note);
  m_pView->SetLines(std::move(result.lines));
  m_pView->ScrollToEnd();
  m_bLoaded = true;
  emit Loaded();
}
