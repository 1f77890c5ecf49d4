#pragma once
// What the panels' Qt tests compare: a panel's picture as the screen shows it, a reference picture
// of a text drawn as a panel draws it, whether two pictures of a text look alike, and the pixels
// of a colour; and the check box of a properties dialog a test ticks.

#include <QCheckBox>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace panelshots {

// The widget as it is on the screen (frame included).
inline QImage Shot(QWidget* pWidget) { return pWidget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The panels' typeface for a height in pixels.
inline QFont PanelFont(int nPixelHeight) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(nPixelHeight);
  font.setWeight(QFont::Black);
  return font;
}

// text drawn in one line of the panels' typeface as high as size, with the alignment, in text
// colour on back.
inline QImage TextImage(QSize size, const QString& text, Qt::Alignment alignment, QRgb textColor, QRgb back) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(back);
  QPainter painter(&image);
  painter.setFont(PanelFont(size.height()));
  painter.setPen(QColor(textColor));
  painter.drawText(QRect(QPoint(0, 0), size), static_cast<int>(alignment), text);
  return image;
}

// The inside of a panel's picture: its border, or the sizing frame of a focused panel, left out.
inline QImage Inside(const QImage& image) { return image.copy(image.rect().adjusted(4, 4, -4, -4)); }

// Two drawings of the same text: a glyph drawn again may differ in its edges' shading by a few
// levels, a different text by far more.
inline bool Similar(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
          std::abs(qBlue(p) - qBlue(q)) > 24)
        return false;
    }
  return true;
}

// The pixels of one colour in a rectangle of an image (right and bottom included).
inline int CountColor(const QImage& image, const QRect& area, QRgb color) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == color ? 1 : 0;
  return n;
}

// The check box of a dialog with that text; null when it has none.
inline QCheckBox* CheckNamed(QWidget& dialog, const QString& text) {
  for (QCheckBox* check : dialog.findChildren<QCheckBox*>())
    if (check->text() == text) return check;
  return nullptr;
}

// The pixels of one colour in an image.
inline int CountColor(const QImage& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color ? 1 : 0;
  return n;
}

}  // namespace panelshots
