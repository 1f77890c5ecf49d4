#pragma once
// The strip across the top of the main window that says the link delivers no data and what to do
// about it ("No Data - /dev/ttyUSB0 is not there: plug in the box, or choose its port in
// Advanced, Communications"), shown only then, never a box that waits for an answer. It takes a
// band of its own above the view (the frame stacks the two), so no panel lies under it; its text
// is as large as the screen's gauges' captions and wraps onto a second line where one is too
// narrow.
//
// Colours: the current palette's Red (its alarm colour) behind black or white text, whichever
// stands out more, so it reads in the day and the night palettes alike; taken at every paint, so
// a palette put on repaints it with the view. Hidden, it costs nothing.

#include <QString>
#include <QWidget>

class VLinkBanner : public QWidget {
  Q_OBJECT

public:
  // The text's height when the screen has no gauge to take it from: a simple gauge's caption on
  // the smallest cab screen's first-start screen.
  static constexpr int kDefaultTextPixels = 16;
  static constexpr int kMinTextPixels = 12;
  static constexpr int kMaxTextPixels = 32;

  // Made hidden.
  explicit VLinkBanner(QWidget* pParent = nullptr);

  // Shows the strip with the words for the link's state (LinkAdvice); an empty text hides it.
  void ShowNoData(const QString& advice);
  // The text's height in pixels (kept within kMinTextPixels..kMaxTextPixels).
  void SetTextPixels(int nPixels);
  int TextPixels() const;
  // What the strip says; empty while it is hidden.
  const QString& Text() const { return m_text; }
  // The strip's height at a width: its text, wrapped, with a little room. Its holder gives it that
  // (a change of text or size asks it again, through updateGeometry).
  int StripHeight(int nWidth) const;

  // Room around the text.
  static constexpr int kMargin = 4;

protected:
  void paintEvent(QPaintEvent* pEvent) override;

private:
  QRect TextRect() const;

  QString m_text;
};
