/*
 * Window-free helpers for the transmission indicator: splitting its client area between the shown
 * cells, choosing drawn characters, repaint tests and font height.
 */
#include "gauges/TransmissionLayout.h"

TransmissionLayout::Cells TransmissionLayout::Split(const TransmissionSettings& settings, const PanelRect& client) {
  Cells cells;
  if (settings.m_bShowSelected) cells.selected = client;
  if (settings.m_bShowAttained) cells.attained = client;
  if (cells.selected && cells.attained) {
    // With left 0 and right 7 the split is at 3, so the selected cell spans 0 to 3 and the
    // attained cell 3 to 7.
    const int x = client.left + (client.right - client.left) / 2;
    cells.selected->right = x;
    cells.attained->left = x;
  }
  return cells;
}

char TransmissionLayout::Shown(char chGear) {
  const auto c = static_cast<unsigned char>(chGear);
  // The unsigned cast puts bytes of 0x80 and up above 0x7F, so they become blanks.
  return c > 0x20 && c < 0x7F ? chGear : ' ';
}

bool TransmissionLayout::ShouldRepaint(char chLastSelected, char chLastAttained, char chSelected, char chAttained) {
  return chSelected != chLastSelected || chAttained != chLastAttained;
}

int TransmissionLayout::FontHeight(int nClientHeight) { return nClientHeight < 1 ? 1 : nClientHeight; }
