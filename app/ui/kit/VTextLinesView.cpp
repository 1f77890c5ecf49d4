/*
 * Holds the text as one string with the start offset of each line, so Split can build it off the
 * window's thread and SetLines takes it by move. The view draws from that store only the lines and
 * the columns that the scroll bars put in view. The vertical scroll bar counts lines, so its value
 * is the first line shown. The horizontal one counts pixels. UpdateScrollBars recomputes both
 * ranges whenever the lines, the viewport's size or the font change.
 */
#include "app/ui/kit/VTextLinesView.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>

namespace {

constexpr int kMargin = 4;  // pixels between the text and the view's edges
constexpr qsizetype kTabStop = 8;
// Eight spaces, as many as kTabStop, so first(spaces) stays in range for any spaces from 1 to 8.
constexpr QStringView kSpaces = u"        ";  // as many spaces as a tab becomes at most
// Characters split between two looks at the stop flag: a millisecond or so.
constexpr qsizetype kStopCheckChars = qsizetype{64} << 10;

}  // namespace

VTextLinesView::Lines VTextLinesView::Lines::Split(const QString& text, const std::atomic<bool>* pStop) {
  Lines lines;
  lines.text.reserve(text.size());
  // starts always holds one more entry than there are lines, so Count is starts.size() - 1, and an
  // empty text gives {0} and no lines.
  lines.starts.push_back(0);
  const QStringView all(text);
  const qsizetype n = all.size();
  qsizetype column = 0;
  const auto endLine = [&] {
    lines.longest = std::max(lines.longest, column);
    lines.starts.push_back(lines.text.size());
    column = 0;
  };
  // Once false it stays false, so every later tab is one space.
  bool bLayOutTabs = true;
  qsizetype i = 0;
  while (i < n) {
    // On a stop, a line that was begun but not ended is in text but not in starts, so Count leaves
    // it out.
    if (pStop && pStop->load(std::memory_order_relaxed)) return lines;
    const qsizetype blockEnd = std::min(n, i + kStopCheckChars);
    while (i < blockEnd) {
      // Ordinary characters up to the next line end or tab, copied as one run.
      qsizetype runEnd = i;
      while (runEnd < blockEnd && all[runEnd] != u'\n' && all[runEnd] != u'\r' && all[runEnd] != u'\t') ++runEnd;
      if (runEnd > i) {
        lines.text.append(all.sliced(i, runEnd - i));
        column += runEnd - i;
        i = runEnd;
        continue;
      }
      const QChar c = all[i];
      if (c == u'\t') {
        // Every character after this one adds one at most: from the tab that could take the text
        // beyond the bound, each tab is one space.
        bLayOutTabs = bLayOutTabs && lines.text.size() + kTabStop + (n - i - 1) <= kMaxLaidOut;
        // For example, a tab at column 5 gives 3 spaces and moves on to column 8. A tab at column
        // 8 gives a full 8.
        const qsizetype spaces = bLayOutTabs ? kTabStop - column % kTabStop : 1;
        lines.text.append(kSpaces.first(spaces));
        column += spaces;
      } else {
        // A CR followed by LF is stepped over as one line end: "a\r\nb" gives "a" and "b", while
        // "a\r\rb" gives "a", "" and "b".
        if (c == u'\r' && i + 1 < n && all[i + 1] == u'\n') ++i;
        endLine();
      }
      ++i;
    }
  }
  // A last line without a line end.
  if (column > 0) endLine();
  return lines;
}

QString VTextLinesView::Lines::Line(int nLine) const {
  if (nLine < 0 || nLine >= Count()) return {};
  const size_t line = static_cast<size_t>(nLine);
  // starts[line + 1] exists for any line below Count, because the vector ends with the end of
  // text.
  return text.mid(starts[line], starts[line + 1] - starts[line]);
}

VTextLinesView::VTextLinesView(QWidget* pParent) : QAbstractScrollArea(pParent) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::StrongFocus);
  UpdateScrollBars();
}

void VTextLinesView::SetLines(Lines lines) {
  m_lines = std::move(lines);
  UpdateScrollBars();
  viewport()->update();
}

// At least 1, so LinesPerPage and paintEvent never divide by zero.
int VTextLinesView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int VTextLinesView::CharWidth() const { return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M'))); }

// For example, a 404-pixel viewport with 20-pixel lines shows (404 - 4) / 20 = 20 whole lines.
int VTextLinesView::LinesPerPage() const { return std::max(1, (viewport()->height() - kMargin) / LineHeight()); }

int VTextLinesView::FirstLineInView() const { return LineCount() > 0 ? verticalScrollBar()->value() : -1; }

int VTextLinesView::LastLineInView() const {
  if (LineCount() == 0) return -1;
  return std::min(LineCount() - 1, verticalScrollBar()->value() + LinesPerPage() - 1);
}

void VTextLinesView::ScrollToStart() {
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void VTextLinesView::ScrollToEnd() {
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  horizontalScrollBar()->setValue(0);
}

void VTextLinesView::UpdateScrollBars() {
  const int perPage = LinesPerPage();
  // The last value shows a full last page: 100 lines at 20 per page give values 0 to 80.
  verticalScrollBar()->setRange(0, std::max(0, LineCount() - perPage));
  verticalScrollBar()->setPageStep(perPage);
  verticalScrollBar()->setSingleStep(1);
  const int width = viewport()->width();
  // The width is computed in 64 bits and then clamped, because a long line times the character
  // width can overflow int.
  const qint64 textWidth = static_cast<qint64>(m_lines.longest) * CharWidth() + 2 * kMargin;
  horizontalScrollBar()->setRange(0, static_cast<int>(std::clamp<qint64>(textWidth - width, 0, INT_MAX)));
  horizontalScrollBar()->setPageStep(std::max(1, width));
  horizontalScrollBar()->setSingleStep(CharWidth());
}

void VTextLinesView::paintEvent(QPaintEvent* pEvent) {
  QPainter painter(viewport());
  painter.fillRect(pEvent->rect(), palette().color(QPalette::Base));
  const int count = LineCount();
  if (count == 0) return;
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  const int lineHeight = LineHeight();
  const int charWidth = CharWidth();
  const int ascent = fontMetrics().ascent();
  // Only the columns in view are drawn: a line may be very long.
  const int scrolled = horizontalScrollBar()->value();
  // With 100 pixels scrolled and 8-pixel characters, firstColumn is 96 / 8 = 12, and x is 4 - 100
  // + 96 = 0. Two extra columns cover the characters cut at either edge.
  const qsizetype firstColumn = std::max(0, scrolled - kMargin) / charWidth;
  const qsizetype columns = viewport()->width() / charWidth + 2;
  const int x = kMargin - scrolled + static_cast<int>(firstColumn) * charWidth;
  int y = kMargin;
  for (int line = verticalScrollBar()->value(); line < count && y < viewport()->height(); ++line, y += lineHeight) {
    const qsizetype start = m_lines.starts[static_cast<size_t>(line)];
    const qsizetype length = m_lines.starts[static_cast<size_t>(line) + 1] - start;
    if (length <= firstColumn) continue;
    painter.drawText(x, y + ascent, m_lines.text.mid(start + firstColumn, std::min(columns, length - firstColumn)));
  }
}

void VTextLinesView::resizeEvent(QResizeEvent* pEvent) {
  // The last line stays in view when it was.
  const bool bAtEnd = LineCount() > 0 && verticalScrollBar()->value() == verticalScrollBar()->maximum();
  QAbstractScrollArea::resizeEvent(pEvent);
  UpdateScrollBars();
  if (bAtEnd) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void VTextLinesView::keyPressEvent(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Home:
      ScrollToStart();
      return;
    case Qt::Key_End:
      ScrollToEnd();
      return;
    default:
      QAbstractScrollArea::keyPressEvent(pEvent);
  }
}

void VTextLinesView::changeEvent(QEvent* pEvent) {
  QAbstractScrollArea::changeEvent(pEvent);
  // The line height and character width follow the font, so both scroll ranges change with it.
  if (pEvent->type() == QEvent::FontChange) {
    UpdateScrollBars();
    viewport()->update();
  }
}
