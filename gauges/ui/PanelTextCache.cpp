#include "gauges/ui/PanelTextCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

// Room around a large text's picture for glyphs that reach past their advance and line.
int Margin(const QFont& font) { return font.pixelSize() / 4 + 2; }

}  // namespace

void PanelTextCache::Draw(QPainter& dc, const QRect& rect, int flags, const QString& text) {
  if (text.isEmpty()) return;
  if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
    dc.drawText(rect, flags, text);
    return;
  }
  const QFont& font = dc.font();
  auto found = m_entries.find(text);
  if (found == m_entries.end() || !(found->second.font == font)) {
    if (found == m_entries.end() && m_entries.size() >= kMaxEntries) m_entries.clear();
    Entry entry{font, QStaticText(text), {}, {}, {}, {}};
    entry.text.setTextFormat(Qt::PlainText);
    entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
    entry.text.prepare(QTransform(), font);
    const QFontMetricsF metrics(font);
    entry.size = QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    found = m_entries.insert_or_assign(text, std::move(entry)).first;
  }
  Entry& entry = found->second;
  // A text larger than its rectangle stands where drawText's own rules put it.
  if (entry.size.width() > rect.width() || entry.size.height() > rect.height()) {
    dc.drawText(rect, flags, text);
    return;
  }
  // Where drawText puts one line: its natural width and the font's line height, aligned in rect.
  qreal x = rect.left();
  if (flags & Qt::AlignHCenter)
    x += (rect.width() - entry.size.width()) / 2;
  else if (flags & Qt::AlignRight)
    x += rect.width() - entry.size.width();
  qreal y = rect.top();
  if (flags & Qt::AlignVCenter)
    y += (rect.height() - entry.size.height()) / 2;
  else if (flags & Qt::AlignBottom)
    y += rect.height() - entry.size.height();
  // Within the rectangle the glyphs need no cut but where they reach past their line.
  const bool bClip = !(flags & Qt::TextDontClip);
  if (bClip) {
    dc.save();
    dc.setClipRect(rect, Qt::IntersectClip);
  }
  if (font.pixelSize() <= kLargestCachedGlyph) {
    dc.drawStaticText(QPointF(x, y), entry.text);
  } else {
    // Drawn once at the same part of a pixel as it stands now, then copied whole pixels.
    const QPointF whole(std::floor(x), std::floor(y));
    const QPointF fraction = QPointF(x, y) - whole;
    const QColor color = dc.pen().color();
    const int margin = Margin(font);
    if (entry.picture.isNull() || entry.color != color || entry.fraction != fraction) {
      entry.picture =
          QImage(static_cast<int>(std::ceil(entry.size.width())) + 2 * margin,
                 static_cast<int>(std::ceil(entry.size.height())) + 2 * margin, QImage::Format_ARGB32_Premultiplied);
      entry.picture.fill(Qt::transparent);
      QPainter painter(&entry.picture);
      painter.setFont(font);
      painter.setPen(color);
      painter.drawStaticText(fraction + QPointF(margin, margin), entry.text);
      entry.color = color;
      entry.fraction = fraction;
    }
    dc.drawImage(whole - QPointF(margin, margin), entry.picture);
  }
  if (bClip) dc.restore();
}
