// The colour type and the palette: the preset schemes, the status colours and the current palette.

#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

#include "app/VColorPalette.h"
#include "platform/ColorRef.h"

namespace {

struct Rgb {
  int red, green, blue;
};

::testing::AssertionResult IsRgb(ColorRef cr, Rgb expected) {
  // Compares channel by channel through the accessors, so an expectation reads the same whatever
  // the byte order. On failure it prints the packed value as hex digits: for example,
  // ColorRef(0x0000FF) prints as 0x0000FF.
  if (cr.Red() == expected.red && cr.Green() == expected.green && cr.Blue() == expected.blue)
    return ::testing::AssertionSuccess();
  char number[16];
  // The 16-byte buffer holds "0x", up to eight hex digits of a 32-bit value and the terminator.
  std::snprintf(number, sizeof number, "0x%06X", static_cast<unsigned>(cr.Value()));
  return ::testing::AssertionFailure() << "colour " << number << " is not " << expected.red << ", " << expected.green
                                       << ", " << expected.blue;
}

// The packed number keeps red in the lowest byte, then green, then blue. For example, 0x53A9FF
// gives red 0xFF = 255, green 0xA9 = 169 and blue 0x53 = 83.
TEST(ColorRef, RedIsTheLowByte) {
  struct Case {
    uint32_t number;
    Rgb rgb;
  };
  const Case cases[] = {
      {0x53A9FF, {255, 169, 83}}, {0x0000FF, {255, 0, 0}}, {0xFF0000, {0, 0, 255}},
      {0x00FF00, {0, 255, 0}},    {0x000000, {0, 0, 0}},   {0xFFFFFF, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    const ColorRef fromNumber(c.number);
    EXPECT_TRUE(IsRgb(fromNumber, c.rgb));
    // FromRgb must give back exactly the same number and compare equal to the colour built from
    // that number.
    const ColorRef fromRgb = ColorRef::FromRgb(static_cast<uint8_t>(c.rgb.red), static_cast<uint8_t>(c.rgb.green),
                                               static_cast<uint8_t>(c.rgb.blue));
    EXPECT_EQ(fromRgb.Value(), c.number);
    EXPECT_EQ(fromRgb, fromNumber);
  }
  // A default-constructed colour equals zero, which is black.
  EXPECT_EQ(ColorRef(), ColorRef(0));
}

// The preset schemes in the red, green, blue form in which they were chosen.
struct Preset {
  // The scheme number passed to SetDisplayScheme or SetSelectedScheme; it equals the entry's index
  // in kPresets, and the tests index by it.
  int n;
  Rgb mainBack, gaugeBack, captions, data;
};
// The schemes are numbered 0 through 5, so 6 is the first number the out-of-range test expects to
// change nothing.
const Preset kPresets[] = {
    {0, {0, 0, 0}, {40, 40, 40}, {255, 169, 83}, {255, 128, 0}},          // Default
    {1, {255, 255, 204}, {163, 82, 0}, {255, 153, 51}, {255, 255, 255}},  // Amaretto
    {2, {100, 144, 247}, {202, 225, 255}, {0, 0, 128}, {16, 78, 139}},    // Atlantic
    {3, {255, 255, 255}, {255, 255, 255}, {0, 12, 244}, {0, 0, 0}},       // Brilliant
    {4, {188, 198, 204}, {227, 222, 219}, {31, 143, 255}, {0, 0, 189}},   // Chrome
    {5, {20, 20, 20}, {0, 0, 0}, {100, 100, 100}, {255, 255, 210}},       // Obsidian
};

// Status colours that differ from each other and from the defaults, so a test can tell whether a
// call kept, swapped or reset them.
const ColorRef kOddGreen(0x102030), kOddYellow(0x405060), kOddRed(0x708090), kOddBlue(0xA0B0C0);

TEST(ColorPalette, EachPresetSetsItsFourColoursAndLeavesTheStatusColours) {
  // Both setters go through the same checks by way of a member-function pointer.
  for (void (VColorPalette::*apply)(int) : {&VColorPalette::SetDisplayScheme, &VColorPalette::SetSelectedScheme}) {
    for (const Preset& preset : kPresets) {
      SCOPED_TRACE(preset.n);
      // The palette starts with the odd status colours, and SetAllColors fills the four scheme
      // roles with 1 to 4, so each preset must visibly overwrite all four.
      VColorPalette palette(ColorRef(0x123456), kOddGreen, kOddYellow, kOddRed, kOddBlue, 0.0f, 0.0f);
      palette.SetAllColors(ColorRef(1), ColorRef(2), ColorRef(3), ColorRef(4), kOddGreen, kOddYellow, kOddRed,
                           kOddBlue);
      (palette.*apply)(preset.n);
      EXPECT_EQ(palette.m_nScheme, preset.n);
      EXPECT_TRUE(IsRgb(palette.m_crMainBack, preset.mainBack));
      EXPECT_TRUE(IsRgb(palette.m_crGaugeBack, preset.gaugeBack));
      EXPECT_TRUE(IsRgb(palette.m_crCaptions, preset.captions));
      EXPECT_TRUE(IsRgb(palette.m_crData, preset.data));
      EXPECT_EQ(palette.m_crGreen, kOddGreen);
      EXPECT_EQ(palette.m_crYellow, kOddYellow);
      EXPECT_EQ(palette.m_crRed, kOddRed);
      EXPECT_EQ(palette.m_crBlue, kOddBlue);
      // The base colour given to the constructor is not touched by applying a scheme.
      EXPECT_EQ(palette.m_crBase, ColorRef(0x123456));
    }
  }
}

TEST(ColorPalette, ANumberOutsideThePresetsChangesNoColour) {
  // -1 lies below the range, 6 and 7 just past it, and 1000 far out. Each case first applies
  // scheme 4, so an ignored number leaves scheme 4's colours in place.
  for (int n : {-1, 6, 7, 1000}) {
    VColorPalette palette(ColorRef(), 0.0f, 0.0f);
    palette.SetDisplayScheme(4);
    palette.SetDisplayScheme(n);
    EXPECT_TRUE(IsRgb(palette.m_crMainBack, kPresets[4].mainBack)) << n;
    EXPECT_TRUE(IsRgb(palette.m_crData, kPresets[4].data)) << n;
  }
}

// SetAllColors overwrites all eight roles but keeps m_nScheme, so the number can then disagree
// with the colours. Each value is distinct, so two roles swapped would fail.
TEST(ColorPalette, SetAllColorsSetsEachRoleAndKeepsTheSchemeNumber) {
  VColorPalette palette(ColorRef(), 0.0f, 0.0f);
  palette.SetSelectedScheme(4);
  palette.SetAllColors(ColorRef(0x000001), ColorRef(0x000200), ColorRef(0x030000), ColorRef(0x040404),
                       ColorRef(0x050607), ColorRef(0x080900), ColorRef(0x0A000B), ColorRef(0x0C0D0E));
  EXPECT_EQ(palette.m_nScheme, 4);
  EXPECT_EQ(palette.m_crMainBack, ColorRef(0x000001));
  EXPECT_EQ(palette.m_crGaugeBack, ColorRef(0x000200));
  EXPECT_EQ(palette.m_crCaptions, ColorRef(0x030000));
  EXPECT_EQ(palette.m_crData, ColorRef(0x040404));
  EXPECT_EQ(palette.m_crGreen, ColorRef(0x050607));
  EXPECT_EQ(palette.m_crYellow, ColorRef(0x080900));
  EXPECT_EQ(palette.m_crRed, ColorRef(0x0A000B));
  EXPECT_EQ(palette.m_crBlue, ColorRef(0x0C0D0E));
}

TEST(ColorPalette, ANewPaletteHoldsTheDefaultStatusColoursAndShaderPositionFour) {
  // The three-argument constructor takes the base colour, then the saturation offset, then the
  // value offset.
  VColorPalette palette(ColorRef(0x1E140A), 0.25f, -0.5f);
  EXPECT_TRUE(IsRgb(palette.m_crGreen, {0, 191, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crYellow, {255, 255, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crRed, {255, 0, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crBlue, {0, 0, 205}));
  EXPECT_EQ(palette.m_nShaderPos, 4);
  EXPECT_EQ(palette.m_nScheme, 0);
  EXPECT_EQ(palette.m_crBase, ColorRef(0x1E140A));
  EXPECT_FLOAT_EQ(palette.m_fSatOffset, 0.25f);
  EXPECT_FLOAT_EQ(palette.m_fValOffset, -0.5f);

  // The seven-argument constructor takes the four status colours directly, and still starts at
  // shader position 4.
  const VColorPalette preview(ColorRef(0x646464), kOddGreen, kOddYellow, kOddRed, kOddBlue, 0.0f, 0.0f);
  EXPECT_EQ(preview.m_crGreen, kOddGreen);
  EXPECT_EQ(preview.m_crYellow, kOddYellow);
  EXPECT_EQ(preview.m_crRed, kOddRed);
  EXPECT_EQ(preview.m_crBlue, kOddBlue);
  EXPECT_EQ(preview.m_nShaderPos, 4);
}

// ResetStatusColors restores only the four default status colours; the captions colour from scheme
// 3 survives.
TEST(ColorPalette, ResetStatusColorsPutsBackTheDefaultsOnly) {
  VColorPalette palette(ColorRef(), kOddGreen, kOddYellow, kOddRed, kOddBlue, 0.0f, 0.0f);
  palette.SetDisplayScheme(3);
  palette.ResetStatusColors();
  EXPECT_TRUE(IsRgb(palette.m_crGreen, {0, 191, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crYellow, {255, 255, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crRed, {255, 0, 0}));
  EXPECT_TRUE(IsRgb(palette.m_crBlue, {0, 0, 205}));
  EXPECT_TRUE(IsRgb(palette.m_crCaptions, kPresets[3].captions));
}

// Deletes the current palette before and after each test, so g_pPalette starts null and no test
// leaves its palette behind.
class CurrentPalette : public ::testing::Test {
protected:
  void SetUp() override { DeletePalette(); }
  void TearDown() override { DeletePalette(); }
};

// EnsureDefaultPalette builds a scheme-0 palette only while none is current. After
// SetCurrentPalette installs another, it returns that one, and SetCurrentPalette returns the
// palette it installed.
TEST_F(CurrentPalette, TheDefaultIsMadeOnceAndNeverReplacesALoadedPalette) {
  ASSERT_EQ(g_pPalette, nullptr);
  VColorPalette& made = EnsureDefaultPalette();
  EXPECT_EQ(&made, g_pPalette);
  EXPECT_TRUE(IsRgb(made.m_crMainBack, kPresets[0].mainBack));
  EXPECT_TRUE(IsRgb(made.m_crGaugeBack, kPresets[0].gaugeBack));
  EXPECT_EQ(&EnsureDefaultPalette(), &made);

  auto loaded = std::make_unique<VColorPalette>(ColorRef(0xFFFFFF), 0.0f, 0.0f);
  loaded->SetSelectedScheme(5);
  VColorPalette* pLoaded = loaded.get();
  EXPECT_EQ(&SetCurrentPalette(std::move(loaded)), pLoaded);
  EXPECT_EQ(&EnsureDefaultPalette(), pLoaded);
  EXPECT_EQ(g_pPalette->m_nScheme, 5);

  // Passing nullptr leaves the loaded palette current and returns it.
  EXPECT_EQ(&SetCurrentPalette(nullptr), pLoaded);
}

}  // namespace
