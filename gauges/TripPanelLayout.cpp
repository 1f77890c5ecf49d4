/*
 * Computes where a trip panel's items go in a client rectangle, with no window and no stored
 * state. A horizontal layout cuts the height into equal rows and the width into equal columns, one
 * column per item. A vertical layout gives each item one row, with its value on the left and its
 * caption and unit stacked in the right column. Both layouts fill one Layout with the slots, the
 * font heights and the alignments in a single call.
 */
#include "gauges/TripPanelLayout.h"

#include <cmath>

#include "gauges/PanelProperties.h"

namespace {

// Keeps font heights positive when the client is too small for a band, since a band's height can
// come out as zero or negative.
int AtLeastOne(int n) { return n < 1 ? 1 : n; }

// trunc(top + f) - top: a height measured from the top as a floating-point sum and cut there.
int CutFromTop(int nTop, double f) { return static_cast<int>(std::trunc(nTop + f)) - nTop; }

}  // namespace

TripPanelLayout::Layout TripPanelLayout::Compute(const PanelRect& client, int nItems, bool bHorizontal,
                                                 bool bShowCaptions, bool bShowUnits, int nFontFormat) {
  Layout layout;
  // No items gives no slots and the default fonts. This return also keeps the divisions by nItems
  // below from dividing by zero.
  if (nItems <= 0) return layout;
  const int w = client.Width();
  const int h = client.Height();

  // For example, with height 100 and captions and units shown, there are 4 rows and r is 25, so
  // the value band is 50 high. With width 300 and 4 items, each column is 75 wide. Pixels left
  // over from the divisions stay outside every slot.
  if (bHorizontal) {
    const int rows = 2 + (bShowCaptions ? 1 : 0) + (bShowUnits ? 1 : 0);
    const int r = h / rows;
    const int valueTop = bShowCaptions ? client.top + r : client.top;
    const int valueBottom = bShowUnits ? client.bottom - r : client.bottom;
    const int c = w / nItems;
    const int nAlignment = PanelProperties::AlignmentToIndex(nFontFormat);
    layout.nValueFont = AtLeastOne(valueBottom - valueTop);
    layout.nCaptionFont = AtLeastOne(r);
    layout.nUnitFont = AtLeastOne(r);
    layout.nValueAlignment = layout.nCaptionAlignment = layout.nUnitAlignment = nAlignment;
    for (int k = 0; k < nItems; ++k) {
      const int x0 = client.left + k * c;
      const int x1 = client.left + (k + 1) * c;
      layout.slotRects.push_back(
          Slot{{x0, valueTop, x1, valueBottom}, {x0, client.top, x1, valueTop}, {x0, valueBottom, x1, client.bottom}});
    }
    return layout;
  }

  // For example, with r 23 and top 10, the caption is 9 high. The unit starts at 11 (r / 2) and
  // its height is trunc(30.2) - 10 - 11 = 9.
  const int r = h / nItems;
  const int columns = bShowCaptions || bShowUnits ? 3 : 2;
  // This is the left edge of the label column. With width 300 and 3 columns it sits at left + 200,
  // so the value cell ends at left + 195.
  const int x = client.left + 2 * (w / columns);
  const int captionHeight = CutFromTop(client.top, 0.4 * r);
  const int unitHeight = CutFromTop(client.top, r / 2 + 0.4 * r) - r / 2;
  layout.nValueFont = AtLeastOne(r);
  layout.nCaptionFont = AtLeastOne(captionHeight);
  layout.nUnitFont = AtLeastOne(unitHeight);
  // The vertical layout ignores nFontFormat: values are always right-aligned and labels
  // left-aligned.
  layout.nValueAlignment = 2;
  layout.nCaptionAlignment = 0;
  layout.nUnitAlignment = 0;
  for (int k = 0; k < nItems; ++k) {
    const int y = client.top + k * r;
    layout.slotRects.push_back(Slot{{client.left, y, x - kVerticalValueGap, y + r},
                                    {x, y, client.right, y + captionHeight},
                                    {x, y + r / 2, client.right, y + r / 2 + unitHeight}});
  }
  return layout;
}
