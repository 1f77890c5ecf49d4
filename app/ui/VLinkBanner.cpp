/*
 * Paints the no-data strip: bold Arial text, centred and word-wrapped inside a kMargin border, on
 * the palette's Red, in black or white, whichever gives the higher contrast ratio. ShowNoData sets
 * the text and shows or hides the widget, and SetTextPixels changes the font size. Both call
 * updateGeometry so that the holder asks StripHeight again. StripHeight measures with the same
 * flags and margins that paintEvent draws with, so the height it reports fits the drawn text.
 */
#include "app/ui/VLinkBanner.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/VColorPalette.h"
#include "app/ui/kit/ColorRefQt.h"

namespace {

// The relative luminance of a colour (WCAG): 0 for black, 1 for white.
double Luminance(const QColor& color) {
  // Turns a 0..255 channel into linear light: small values are scaled linearly, the rest follow
  // the power curve. For example, 0 gives 0 and 255 gives 1.
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) + 0.0722 * channel(color.blue());
}

// Black or white, whichever contrasts more with the background.
QColor TextColorOn(const QColor& background) {
  const double l = Luminance(background);
  // These are the contrast ratios of the background against black (luminance 0) and against white
  // (luminance 1). Pure red has luminance 0.2126, which gives 5.25 on black and 4.0 on white, so
  // its text is black. A tie also picks black.
  const double onBlack = (l + 0.05) / 0.05;
  const double onWhite = 1.05 / (l + 0.05);
  return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

VLinkBanner::VLinkBanner(QWidget* pParent) : QWidget(pParent) {
  setObjectName(QStringLiteral("linkBanner"));
  setFocusPolicy(Qt::NoFocus);
  QFont bold(QStringLiteral("Arial"));
  bold.setBold(true);
  bold.setPixelSize(kDefaultTextPixels);
  setFont(bold);
  hide();
}

void VLinkBanner::SetTextPixels(int nPixels) {
  QFont f = font();
  // The size is clamped, so 40 becomes 32 and 8 becomes 12. If the clamped font equals the present
  // one, no relayout or repaint is asked for.
  f.setPixelSize(std::clamp(nPixels, kMinTextPixels, kMaxTextPixels));
  if (f == font()) return;
  setFont(f);
  updateGeometry();
  update();
}

int VLinkBanner::TextPixels() const { return font().pixelSize(); }

int VLinkBanner::StripHeight(int nWidth) const {
  // The 10000-pixel height only leaves room for the text to wrap downward. The width never drops
  // below 1, so a width at or under twice the margin still measures. At least one line's height is
  // kept, so empty text gives one line plus 8 pixels.
  const QRect room(0, 0, std::max(1, nWidth - 2 * kMargin), 10000);
  const QRect text = fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, m_text);
  return std::max(text.height(), fontMetrics().height()) + 2 * kMargin;
}

QRect VLinkBanner::TextRect() const { return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin); }

void VLinkBanner::ShowNoData(const QString& advice) {
  // Empty advice gives empty text and hides the strip. Any other advice is prefixed with "No Data
  // - ".
  m_text = advice.isEmpty() ? QString() : QStringLiteral("No Data - ") + advice;
  if (m_text.isEmpty()) {
    hide();
    return;
  }
  updateGeometry();
  show();
  update();
}

void VLinkBanner::paintEvent(QPaintEvent* /*pEvent*/) {
  // The colour is read at each paint, so a new palette shows on the next repaint without a call
  // here.
  const QColor back = ColorRefToQColor(EnsureDefaultPalette().m_crRed);
  QPainter painter(this);
  painter.fillRect(rect(), back);
  painter.setPen(TextColorOn(back));
  // Plain text: the status texts are the program's own, but nothing here reads markup.
  painter.drawText(TextRect(), Qt::AlignCenter | Qt::TextWordWrap, m_text);
}
