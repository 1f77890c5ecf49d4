#pragma once
// The rule that the panels' properties dialogs share for text alignment, without the dialogs: the
// alignment radios' index. (Their parameter lists choose with vehicle/catalog/ParameterChoice.)

class PanelProperties {
public:
  // Text alignment (Format, Font-Format): 0 left, 1 centre, 2 right. The radios' index for an
  // alignment: 2 when its bit 1 is set, else its bit 0.
  static int AlignmentToIndex(int nAlignment);
  // The alignment after the dialog: the index when it is 0, 1 or 2, else (no radio chosen) the
  // alignment as it was.
  static int AlignmentFromIndex(int nIndex, int nAlignment);
};
