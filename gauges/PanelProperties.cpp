#include "gauges/PanelProperties.h"

// Bit 1 wins over bit 0: 3 gives 2, 1 gives 1, 4 gives 0.
int PanelProperties::AlignmentToIndex(int nAlignment) { return (nAlignment & 2) != 0 ? 2 : (nAlignment & 1); }

int PanelProperties::AlignmentFromIndex(int nIndex, int nAlignment) {
  return nIndex >= 0 && nIndex <= 2 ? nIndex : nAlignment;
}
