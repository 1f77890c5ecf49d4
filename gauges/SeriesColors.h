#pragma once
// The colours that tell the parameters of a multibar's columns and a histogram's dots apart, by
// the parameter's place i in the panel's list, in a cycle of five: blue, green, red, magenta,
// cyan, each strong (lines and dots) and light (bars). They do not follow the palette.

#include "platform/ColorRef.h"

class SeriesColors {
public:
  static constexpr int kCycle = 5;

  static ColorRef Strong(int i);
  static ColorRef Light(int i);
};
