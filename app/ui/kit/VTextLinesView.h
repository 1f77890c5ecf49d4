#pragma once
// Lines of plain text, read-only, in a fixed-pitch font, scrolling both ways: for files the user
// reads (a fault history, a data log). It draws only the lines and the columns in view, so a text
// of hundreds of thousands of lines shows at once and scrolls without delay. The arrow keys,
// Page Up and Page Down scroll; Home and End (also with Ctrl) go to the first and the last line.

#include <QAbstractScrollArea>
#include <QString>
#include <atomic>
#include <vector>

class VTextLinesView : public QAbstractScrollArea {
  Q_OBJECT

public:
  // Text split into lines: made off the window's thread (Split), handed to the view whole.
  struct Lines {
    QString text;                   // every line, one after the other, without its line end
    std::vector<qsizetype> starts;  // where each line starts in text, and after them the end of text
    qsizetype longest = 0;          // the length of the longest line

    // Tabs lay out to columns while the text stays within this many characters, twice the
    // largest file the program reads.
    static constexpr qsizetype kMaxLaidOut = qsizetype{32} << 20;

    // Splits text at LF, CR LF and a lone CR; a line end at the very end makes no empty last line.
    // Tabs become spaces to the next multiple of 8 columns, so columns line up, up to the first
    // tab that could take the text beyond kMaxLaidOut: from there on each tab is one space, so a
    // text of tabs never holds more than kMaxLaidOut characters or as many as it had. With pStop,
    // it looks at *pStop every 64 K characters and, once that is set, returns at once with the
    // lines split so far.
    static Lines Split(const QString& text, const std::atomic<bool>* pStop = nullptr);
    int Count() const { return starts.empty() ? 0 : static_cast<int>(starts.size() - 1); }
    QString Line(int nLine) const;
  };

  explicit VTextLinesView(QWidget* pParent = nullptr);

  void SetLines(Lines lines);
  int LineCount() const { return m_lines.Count(); }
  QString Line(int nLine) const { return m_lines.Line(nLine); }

  // The first line shown and the last one shown whole, from 0; -1 for both without lines.
  int FirstLineInView() const;
  int LastLineInView() const;
  void ScrollToStart();
  void ScrollToEnd();

protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

private:
  // Whole lines the viewport shows.
  int LinesPerPage() const;
  int LineHeight() const;
  int CharWidth() const;
  void UpdateScrollBars();

  Lines m_lines;
};
