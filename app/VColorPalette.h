#pragma once
// The colours the main view and every panel paint with: four scheme colours (Main Background,
// Gauge Background, Captions, Gauge Text) and four status colours (Green, Yellow, Red, Blue), set
// from one of the six preset schemes or from a custom palette's eight colours.
//
// One palette is current at a time, g_pPalette. Panels read its colours at every paint and keep
// no copy. Used on the user-interface thread only.
//
// Palette choices (screen file, day/night settings): 0 Default, 1 Amaretto, 2 Atlantic,
// 3 Brilliant, 4 Chrome, 5 Obsidian (the presets below), 6 Custom 1, 7 Custom 2.

#include <array>
#include <memory>

#include "platform/ColorRef.h"

class VColorPalette {
public:
  static constexpr int kPresetCount = 6;

  // The status colours of a new palette, and what the Day and Night commands and the palette
  // selector put back after applying a preset.
  static constexpr ColorRef kDefaultGreen{0x00BF00};
  static constexpr ColorRef kDefaultYellow{0x00FFFF};
  static constexpr ColorRef kDefaultRed{0x0000FF};
  static constexpr ColorRef kDefaultBlue{0xCD0000};

  struct SchemeColors {
    ColorRef crMainBack;
    ColorRef crGaugeBack;
    ColorRef crCaptions;
    ColorRef crData;
  };
  // The preset schemes, by scheme number.
  static constexpr std::array<SchemeColors, kPresetCount> kPresetSchemes{{
      {ColorRef(0x000000), ColorRef(0x282828), ColorRef(0x53A9FF), ColorRef(0x0080FF)},  // Default
      {ColorRef(0xCCFFFF), ColorRef(0x0052A3), ColorRef(0x3399FF), ColorRef(0xFFFFFF)},  // Amaretto
      {ColorRef(0xF79064), ColorRef(0xFFE1CA), ColorRef(0x800000), ColorRef(0x8B4E10)},  // Atlantic
      {ColorRef(0xFFFFFF), ColorRef(0xFFFFFF), ColorRef(0xF40C00), ColorRef(0x000000)},  // Brilliant
      {ColorRef(0xCCC6BC), ColorRef(0xDBDEE3), ColorRef(0xFF8F1F), ColorRef(0xBD0000)},  // Chrome
      {ColorRef(0x141414), ColorRef(0x000000), ColorRef(0x646464), ColorRef(0xD2FFFF)},  // Obsidian
  }};

  // Status colours at their defaults, shader position 4, scheme number 0. The scheme colours
  // start as those of the Default scheme; the creator applies a scheme or custom colours.
  VColorPalette(ColorRef crBase, float fSatOffset, float fValOffset);
  // The same with the four status colours given.
  VColorPalette(ColorRef crBase, ColorRef crGreen, ColorRef crYellow, ColorRef crRed, ColorRef crBlue, float fSatOffset,
                float fValOffset);

  void SetSchemeColors(ColorRef crMainBack, ColorRef crGaugeBack, ColorRef crCaptions, ColorRef crData);
  // Stores n as the scheme number and, for a preset (0 to 5), sets the four scheme colours to it.
  // The status colours stay as they are.
  void SetDisplayScheme(int n);
  // The same operation; the screen loader and the palette selector use this name.
  void SetSelectedScheme(int n);
  // All eight colours; the scheme number stays.
  void SetAllColors(ColorRef crMainBack, ColorRef crGaugeBack, ColorRef crCaptions, ColorRef crData, ColorRef crGreen,
                    ColorRef crYellow, ColorRef crRed, ColorRef crBlue);
  void SetGreen(ColorRef cr) { m_crGreen = cr; }
  void SetYellow(ColorRef cr) { m_crYellow = cr; }
  void SetRed(ColorRef cr) { m_crRed = cr; }
  void SetBlue(ColorRef cr) { m_crBlue = cr; }
  // Green, Yellow, Red and Blue back to their defaults (after a preset chosen by the Day and
  // Night commands or the palette selector; the timed day/night switch does not do this).
  void ResetStatusColors();

  // The base colour and offsets it was constructed with; kept and saved, nothing painted is
  // derived from them.
  ColorRef m_crBase;
  ColorRef m_crMainBack;   // the view's background where no wallpaper is shown
  ColorRef m_crGaugeBack;  // the background of a panel that has no colour of its own
  ColorRef m_crCaptions;   // names and captions
  ColorRef m_crData;       // values and other live text
  ColorRef m_crGreen;      // normal zone
  ColorRef m_crYellow;     // caution zones
  ColorRef m_crRed;        // alarm zones
  ColorRef m_crBlue;       // drawn instead of Green while g_bUseBlue is set
  int m_nScheme = 0;       // the last scheme number applied
  int m_nShaderPos = 4;    // 0..7, moved by the view's W and S keys
  float m_fSatOffset;
  float m_fValOffset;
};

// The current palette. The view owns it; a screen load replaces it. It is never null once
// EnsureDefaultPalette has run, which the view does before any screen loads.
extern VColorPalette* g_pPalette;

// Makes a Default-scheme palette current when there is none; returns the current palette.
VColorPalette& EnsureDefaultPalette();
// Makes palette current, deleting the one it replaces; returns it. A null palette changes
// nothing (the current one, or a new default one, stays current).
VColorPalette& SetCurrentPalette(std::unique_ptr<VColorPalette> palette);
// Deletes the current palette (the view's shutdown, tests).
void DeletePalette();
