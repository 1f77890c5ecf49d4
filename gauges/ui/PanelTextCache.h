#pragma once
// A panel's texts laid out once: each string, in the font and colour it is drawn in, is shaped and
// laid out the first time it is drawn and kept, so the paints that follow only draw it. Text up to
// Qt's glyph cache size (kLargestCachedGlyph pixels) is kept as QStaticText. Larger text, whose
// glyphs Qt would fill from their outlines at every paint, is kept as its glyphs and their
// places, and drawn from pictures of the glyphs: each glyph is drawn once in its colour at each
// part of a pixel it stands at (in steps of 1 / kGlyphSteps pixel), so a value that changes at
// every tick costs a layout and a few copies of pictures, never the filling of outlines. What
// changes from paint to paint (a value) takes a new entry; the caches empty themselves when they
// hold many, and the panel empties them at a new size. A font or colour of another kind is another
// entry, never a stale one.
//
// Draw places a line as QPainter::drawText(rect, flags, text) does: left, centred or right; top,
// centred or at the bottom; cut at the rectangle unless flags hold Qt::TextDontClip. A text that
// holds a line break, or is wider or higher than the rectangle, is drawn by QPainter::drawText
// itself.
//
// User-interface thread only.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

class QPainter;
class QRect;

class PanelTextCache {
public:
  // Draws text in the painter's font and pen colour.
  void Draw(QPainter& dc, const QRect& rect, int flags, const QString& text);
  void Clear();

  // Entries beyond which the cache starts again: far more than a panel shows at once.
  static constexpr size_t kMaxEntries = 64;
  // The bytes of glyph pictures beyond which they are drawn again: a few fonts' digits and letters
  // at the steps of a pixel a panel's values stand at.
  static constexpr size_t kMaxPictureBytes = size_t{4} << 20;
  // Typefaces (a font at a size, and those that stand in for its missing characters) beyond which
  // the glyph pictures are drawn again.
  static constexpr size_t kMaxFaces = 8;
  // The largest pixel size whose glyphs Qt's raster engine keeps.
  static constexpr int kLargestCachedGlyph = 64;
  // The steps of a pixel at which a large glyph's picture is drawn, across and down: fine enough
  // that a glyph's edges shade as drawText shades them, within a few levels.
  static constexpr int kGlyphSteps = 8;

private:
  // One glyph of a large text: its typeface (an index into m_faces), its index in that face, and
  // where its origin stands on the baseline from the left of the line.
  struct Glyph {
    size_t face;
    quint32 index;
    QPointF position;
  };
  struct Entry {
    QFont font;
    QStaticText text;           // text up to kLargestCachedGlyph pixels
    std::vector<Glyph> glyphs;  // larger text
    QSizeF size;                // the natural width, and the font's line height (ascent and descent)
  };
  struct Hash {
    size_t operator()(const QString& s) const { return qHash(s); }
  };
  // A glyph's picture, and where its top left stands from the whole pixel of its origin.
  struct Picture {
    QImage image;
    QPoint offset;
  };

  void LayOutGlyphs(Entry& entry, const QString& text);
  // The place of a face in m_faces, added when new (LayOutGlyphs makes room).
  size_t FaceOf(const QRawFont& face);
  const Picture& PictureOf(const Glyph& glyph, QRgb color, int stepX, int stepY);

  std::unordered_map<QString, Entry, Hash> m_entries;
  std::vector<QRawFont> m_faces;
  std::unordered_map<uint64_t, Picture> m_pictures;
  size_t m_nPictureBytes = 0;
};
