#include "app/ui/kit/VTextFileViewer.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/ui/kit/LocalPath.h"
#include "app/ui/kit/VTextLinesView.h"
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

}  // namespace

VTextFileViewer::VTextFileViewer(const std::string& path, QWidget* pParent) : QDialog(pParent), m_path(path) {
  setObjectName(QStringLiteral("textFileViewer"));
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  m_shownPath = FromLocal(error ? path : absolute.string());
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
      result->lines = VTextLinesView::Lines::Split(QString::fromStdString(TextToUtf8(bytes)));
    }
    if (m_bStop.load()) return;
    QMetaObject::invokeMethod(
        this, [this, result] { ShowResult(*result); }, Qt::QueuedConnection);
  });
}

VTextFileViewer::~VTextFileViewer() {
  // The reader ends within one read of the disk.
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
