#include "gauges/ui/PanelTextCache.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRect>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Room around a glyph's picture for the shading of its edges and the part of a pixel it is moved by.
constexpr int kPictureMargin = 2;

// A coordinate as a whole pixel and the step of a pixel nearest to what is left.
void Split(qreal at, int& whole, int& step) {
  const qreal steps = std::round(at * PanelTextCache::kGlyphSteps);
  const qreal floored = std::floor(steps / PanelTextCache::kGlyphSteps);
  whole = static_cast<int>(floored);
  step = static_cast<int>(steps - floored * PanelTextCache::kGlyphSteps);
}

}  // namespace

void PanelTextCache::Clear() {
  m_entries.clear();
  m_pictures.clear();
  m_nPictureBytes = 0;
  m_faces.clear();
}

size_t PanelTextCache::FaceOf(const QRawFont& face) {
  for (size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i] == face) return i;
  m_faces.push_back(face);
  return m_faces.size() - 1;
}

void PanelTextCache::LayOutGlyphs(Entry& entry, const QString& text) {
  QTextLayout layout(text, entry.font);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(std::numeric_limits<int>::max() / 4);
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  size_t nNewFaces = 0;
  for (const QGlyphRun& run : runs)
    if (std::find(m_faces.begin(), m_faces.end(), run.rawFont()) == m_faces.end()) ++nNewFaces;
  if (m_faces.size() + nNewFaces > kMaxFaces) {
    // The glyphs kept name their faces by place: a new set of faces starts with new entries.
    m_entries.clear();
    m_pictures.clear();
    m_nPictureBytes = 0;
    m_faces.clear();
  }
  for (const QGlyphRun& run : runs) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const size_t face = FaceOf(run.rawFont());
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      entry.glyphs.push_back({face, indexes[i], positions[i]});
  }
}

const PanelTextCache::Picture& PanelTextCache::PictureOf(const Glyph& glyph, QRgb color, int stepX, int stepY) {
  // OpenType glyph indexes take 16 bits.
  const uint64_t key = (uint64_t{color} << 32) | (uint64_t{glyph.face} << 24) | (uint64_t(stepX) << 20) |
                       (uint64_t(stepY) << 16) | (glyph.index & 0xffffu);
  auto found = m_pictures.find(key);
  if (found != m_pictures.end()) return found->second;
  if (m_nPictureBytes >= kMaxPictureBytes) {
    m_pictures.clear();
    m_nPictureBytes = 0;
  }
  const QRawFont& face = m_faces[glyph.face];
  const QRectF bounds = face.boundingRect(glyph.index);
  const QPoint offset(static_cast<int>(std::floor(bounds.left())) - kPictureMargin,
                      static_cast<int>(std::floor(bounds.top())) - kPictureMargin);
  Picture picture{QImage(static_cast<int>(std::ceil(bounds.right())) + kPictureMargin + 1 - offset.x(),
                         static_cast<int>(std::ceil(bounds.bottom())) + kPictureMargin + 1 - offset.y(),
                         QImage::Format_ARGB32_Premultiplied),
                  offset};
  picture.image.fill(Qt::transparent);
  {
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes({glyph.index});
    run.setPositions({QPointF(0, 0)});
    QPainter painter(&picture.image);
    painter.setPen(QColor::fromRgba(color));
    painter.drawGlyphRun(QPointF(-offset.x() + qreal(stepX) / kGlyphSteps, -offset.y() + qreal(stepY) / kGlyphSteps),
                         run);
  }
  m_nPictureBytes += static_cast<size_t>(picture.image.sizeInBytes());
  return m_pictures.emplace(key, std::move(picture)).first->second;
}

void PanelTextCache::Draw(QPainter& dc, const QRect& rect, int flags, const QString& text) {
  if (text.isEmpty()) return;
  if (text.contains(QLatin1Char('\n')) || text.contains(QChar::LineSeparator)) {
    dc.drawText(rect, flags, text);
    return;
  }
  const QFont& font = dc.font();
  const bool bLarge = font.pixelSize() > kLargestCachedGlyph;
  auto found = m_entries.find(text);
  if (found == m_entries.end() || !(found->second.font == font)) {
    if (found == m_entries.end() && m_entries.size() >= kMaxEntries) m_entries.clear();
    Entry entry{font, {}, {}, {}};
    if (bLarge) {
      LayOutGlyphs(entry, text);
    } else {
      entry.text = QStaticText(text);
      entry.text.setTextFormat(Qt::PlainText);
      entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
      entry.text.prepare(QTransform(), font);
    }
    const QFontMetricsF metrics(font);
    entry.size = QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
    // Laying out may have emptied the entries for a new set of faces.
    found = m_entries.insert_or_assign(text, std::move(entry)).first;
  }
  const Entry& entry = found->second;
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
  if (!bLarge) {
    dc.drawStaticText(QPointF(x, y), entry.text);
  } else {
    const QRgb color = dc.pen().color().rgba();
    for (const Glyph& glyph : entry.glyphs) {
      int wholeX = 0, stepX = 0, wholeY = 0, stepY = 0;
      Split(x + glyph.position.x(), wholeX, stepX);
      Split(y + glyph.position.y(), wholeY, stepY);
      const Picture& picture = PictureOf(glyph, color, stepX, stepY);
      dc.drawImage(QPoint(wholeX, wholeY) + picture.offset, picture.image);
    }
  }
  if (bClip) dc.restore();
}
