// The one checked format helper: formats from files and users never reach printf unchecked.

#include "vehicle/catalog/ValueFormat.h"

#include <gtest/gtest.h>

namespace {

// A format passes with exactly one floating conversion (f, e, g, G here), optional flags, width
// and precision of at most two digits, and any %%; a second conversion, a length modifier, *, a
// position, an empty precision or a trailing lone % fails.
TEST(ValueFormat, SafeAndUnsafeFormats) {
  struct Case {
    const char* format;
    bool safe;
  };
  const Case cases[] = {
      {"%.1f", true},     {"%.0f", true},   {"%5.2f rpm", true}, {"%-+ #012.10e", true}, {"%G%%", true},
      {"100%% %g", true}, {"%f", true},     {"", false},         {"plain text", false},  {"%%", false},
      {"%d", false},      {"%s", false},    {"%s%n", false},     {"%n", false},          {"%.1f %.1f", false},
      {"%9999f", false},  {"%100f", false}, {"%.100f", false},   {"%.f", false},         {"%*f", false},
      {"%lf", false},     {"%Lf", false},   {"%1$f", false},     {"%", false},           {"abc%", false},
      {"%.1f%", false},   {"%x", false},    {"%c", false},       {"%p", false},          {"%a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeValueFormat(c.format), c.safe) << c.format;
  // The length takes in the NUL, so the %s after it is checked too.
  EXPECT_FALSE(IsSafeValueFormat(std::string_view("%.1f\0%s", 7)));
}

TEST(ValueFormat, UnsafeFormatsShowWithTheFallback) {
  EXPECT_EQ(FormatValue("%.2f", 3.14159), "3.14");
  EXPECT_EQ(FormatValue("%5.0f MPH", 55.4), "   55 MPH");
  EXPECT_EQ(FormatValue("%.0f%%", 87.0), "87%");
  // For the widest accepted, 1e300 gives 301 digits, a point and 99 decimals: 401 characters.
  for (const char* bad : {"%s%n", "%d", "%9999f", "%s", ""}) EXPECT_EQ(FormatValue(bad, 12.345), "12.3") << bad;
  // The widest format accepted still fits.
  EXPECT_EQ(FormatValue("%99.99f", 1e300).size(), 401u);
}

}  // namespace
