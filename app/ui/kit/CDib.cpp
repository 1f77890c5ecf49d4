#include "app/ui/kit/CDib.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "app/BitmapFileCheck.h"

CDib::CDib() = default;

CDib::~CDib() = default;

bool CDib::Load(const QString& strPath) {
  m_image = QImage();
  // Only a regular file: a pipe or device named as the picture would block the window.
  if (!QFileInfo(strPath).isFile()) return false;
  QFile file(strPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.peek(64);
  if (IsBitmapFileTruncated(
          std::span(reinterpret_cast<const uint8_t*>(head.constData()), static_cast<size_t>(head.size())),
          static_cast<uint64_t>(file.size())))
    return false;
  // The format is fixed: a file that holds something other than a bitmap is refused, whatever
  // its name.
  QImageReader reader(&file, "bmp");
  reader.setAutoDetectImageFormat(false);
  QImage loaded;
  if (!reader.read(&loaded) || loaded.isNull()) return false;
  // Bitmaps are opaque; one conversion here spares one at every paint.
  m_image = loaded.convertToFormat(QImage::Format_RGB32);
  return !m_image.isNull();
}

bool CDib::Draw(QPainter& painter, const std::optional<QRect>& destination, const std::optional<QRect>& source) const {
  if (!IsLoaded() || !painter.isActive()) return false;
  const QRect from = source.value_or(m_image.rect());
  const QRect to = destination.value_or(from);
  if (from.isEmpty() || to.isEmpty()) return false;
  const bool bSmooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(to, m_image, from);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, bSmooth);
  return true;
}
