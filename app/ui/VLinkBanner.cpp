#include "app/ui/VLinkBanner.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"

namespace {

// The relative luminance of a colour (WCAG): 0 for black, 1 for white.
double Luminance(const QColor& color) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

// Black or white, whichever contrasts more with the background.
QColor TextColorOn(const QColor& background) {
  const double l = Luminance(background);
  const double onBlack = (l + 0.05) / 0.05;
  const double onWhite = 1.05 / (l + 0.05);
  return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

VLinkBanner::VLinkBanner(QWidget* pView) : QWidget(pView->parentWidget()), m_pView(pView) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  hide();
  m_pView->installEventFilter(this);
}

int VLinkBanner::StripHeight() const { return fontMetrics().height() + 6; }

void VLinkBanner::ShowNoData(const QString& status) {
  m_text = status.isEmpty() ? QString() : QStringLiteral("No Data: ") + status;
  if (m_text.isEmpty()) {
    hide();
    return;
  }
  FollowView();
  raise();
  show();
  update();
}

void VLinkBanner::FollowView() {
  if (m_pView) setGeometry(m_pView->x(), m_pView->y(), m_pView->width(), StripHeight());
}

bool VLinkBanner::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pView && (pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Move)) FollowView();
  return QWidget::eventFilter(pWatched, pEvent);
}

void VLinkBanner::paintEvent(QPaintEvent* /*pEvent*/) {
  const QColor back = ColorRefToQColor(EnsureDefaultPalette().m_crRed);
  QPainter painter(this);
  painter.fillRect(rect(), back);
  painter.setPen(TextColorOn(back));
  // Plain text: the status texts are the program's own, but nothing here reads markup.
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
