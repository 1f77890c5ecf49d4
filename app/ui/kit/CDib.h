#pragma once
// A picture loaded from a .bmp file and drawn stretched into a rectangle: the view's wallpaper
// and the picture panel's picture. Created empty; an object whose file failed to load holds no
// picture and draws nothing.

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

class CDib {
public:
  CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;
  virtual ~CDib();

  // Loads a Windows bitmap file (any colour depth, colour table honoured). False for a file that
  // is missing, unreadable or not a bitmap (whatever its name says); the object then holds no
  // picture, also when it held one before.
  bool Load(const QString& strPath);
  bool IsLoaded() const { return !m_image.isNull(); }
  // Width and height in pixels; empty when nothing is loaded.
  QSize Size() const { return m_image.size(); }
  const QImage& Image() const { return m_image; }

  // Draws the source rectangle of the picture (none: the whole picture) stretched into the
  // destination (none: the source rectangle's own place and size), pixel for pixel without
  // smoothing. False, and nothing drawn, when no picture is loaded or the painter is not active.
  bool Draw(QPainter& painter, const std::optional<QRect>& destination = std::nullopt,
            const std::optional<QRect>& source = std::nullopt) const;

private:
  QImage m_image;  // opaque 32-bit, converted once at load
};
