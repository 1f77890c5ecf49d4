#pragma once
// A panel's texts laid out once: each string, in the font and colour it is drawn in, is shaped and
// laid out the first time it is drawn and kept, so the paints that follow only draw it. Text up to
// Qt's glyph cache size (kLargestCachedGlyph pixels) is kept as QStaticText; larger text, whose
// glyphs Qt would fill from their outlines at every paint, is kept as a picture of the text on a
// transparent ground, drawn as Qt drew it once. What changes from paint to paint (a value) takes
// a new entry; the cache empties itself when it holds many, and the panel empties it at a new
// size. A font or colour of another kind is another entry, never a stale one.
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
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <unordered_map>

class QPainter;

class PanelTextCache {
public:
  // Draws text in the painter's font and pen colour.
  void Draw(QPainter& dc, const QRect& rect, int flags, const QString& text);
  void Clear() { m_entries.clear(); }

  // Entries beyond which the cache starts again: far more than a panel shows at once.
  static constexpr size_t kMaxEntries = 64;
  // The largest pixel size whose glyphs Qt's raster engine keeps.
  static constexpr int kLargestCachedGlyph = 64;

private:
  struct Entry {
    QFont font;
    QStaticText text;
    QSizeF size;       // the natural width, and the font's line height (ascent and descent)
    QImage picture;    // large text: the text drawn once, at offset within the picture
    QColor color;      // the colour of the picture
    QPointF fraction;  // the part of a pixel at which the picture's text was drawn
  };
  struct Hash {
    size_t operator()(const QString& s) const { return qHash(s); }
  };
  std::unordered_map<QString, Entry, Hash> m_entries;
};
