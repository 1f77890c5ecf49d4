#pragma once
// A thin strip across the top of the main view saying that the link delivers no data ("No Data:
// PC Port Failure"), shown only then, never a box that waits for an answer. It stands above the
// view and every panel (a sibling stacked over the view, following its place and width), and
// mouse presses go through it to what lies beneath, so the panels under it keep working.
//
// Colours: the current palette's Red (its alarm colour) behind black or white text, whichever
// stands out more, so it reads in the day and the night palettes alike; taken at every paint, so
// a palette put on repaints it with the view. Hidden, it costs nothing.

#include <QPointer>
#include <QString>
#include <QWidget>

class VLinkBanner : public QWidget {
  Q_OBJECT

public:
  // Made hidden over pView, as a child of pView's parent.
  explicit VLinkBanner(QWidget* pView);

  // Shows the strip with the link status text; an empty text hides it.
  void ShowNoData(const QString& status);
  // What the strip says; empty while it is hidden.
  const QString& Text() const { return m_text; }
  // The strip's height: one line of its font with a little room.
  int StripHeight() const;

protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

private:
  // Across the top of the view, as wide as it.
  void FollowView();

  QPointer<QWidget> m_pView;
  QString m_text;
};
