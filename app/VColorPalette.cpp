/*
 * Builds palettes, applies preset schemes or given colours to them, and keeps the current palette
 * in g_pPalette. EnsureDefaultPalette, SetCurrentPalette and DeletePalette allocate and free that
 * global.
 */
#include "app/VColorPalette.h"

VColorPalette* g_pPalette = nullptr;

// Delegates with the four default status colours.
VColorPalette::VColorPalette(ColorRef crBase, float fSatOffset, float fValOffset)
    : VColorPalette(crBase, kDefaultGreen, kDefaultYellow, kDefaultRed, kDefaultBlue, fSatOffset, fValOffset) {}

VColorPalette::VColorPalette(ColorRef crBase, ColorRef crGreen, ColorRef crYellow, ColorRef crRed, ColorRef crBlue,
                             float fSatOffset, float fValOffset)
    : m_crBase(crBase),
      m_crMainBack(kPresetSchemes[0].crMainBack),
      m_crGaugeBack(kPresetSchemes[0].crGaugeBack),
      m_crCaptions(kPresetSchemes[0].crCaptions),
      m_crData(kPresetSchemes[0].crData),
      m_crGreen(crGreen),
      m_crYellow(crYellow),
      m_crRed(crRed),
      m_crBlue(crBlue),
      m_fSatOffset(fSatOffset),
      m_fValOffset(fValOffset) {}

void VColorPalette::SetSchemeColors(ColorRef crMainBack, ColorRef crGaugeBack, ColorRef crCaptions, ColorRef crData) {
  m_crMainBack = crMainBack;
  m_crGaugeBack = crGaugeBack;
  m_crCaptions = crCaptions;
  m_crData = crData;
}

void VColorPalette::SetDisplayScheme(int n) {
  // The number is kept even outside 0 to 5 (6 or 7 for a custom palette), and then the scheme
  // colours stay as they were.
  m_nScheme = n;
  if (n >= 0 && n < kPresetCount) {
    const SchemeColors& scheme = kPresetSchemes[static_cast<size_t>(n)];
    SetSchemeColors(scheme.crMainBack, scheme.crGaugeBack, scheme.crCaptions, scheme.crData);
  }
}

void VColorPalette::SetSelectedScheme(int n) { SetDisplayScheme(n); }

void VColorPalette::SetAllColors(ColorRef crMainBack, ColorRef crGaugeBack, ColorRef crCaptions, ColorRef crData,
                                 ColorRef crGreen, ColorRef crYellow, ColorRef crRed, ColorRef crBlue) {
  SetSchemeColors(crMainBack, crGaugeBack, crCaptions, crData);
  SetGreen(crGreen);
  SetYellow(crYellow);
  SetRed(crRed);
  SetBlue(crBlue);
}

void VColorPalette::ResetStatusColors() {
  SetGreen(kDefaultGreen);
  SetYellow(kDefaultYellow);
  SetRed(kDefaultRed);
  SetBlue(kDefaultBlue);
}

VColorPalette& EnsureDefaultPalette() {
  if (g_pPalette == nullptr) {
    // This passes a null base colour and zero offsets. Scheme 0 reapplies the Default colours the
    // constructor already set.
    auto palette = std::make_unique<VColorPalette>(ColorRef(), 0.0f, 0.0f);
    palette->SetSelectedScheme(0);
    g_pPalette = palette.release();
  }
  return *g_pPalette;
}

VColorPalette& SetCurrentPalette(std::unique_ptr<VColorPalette> palette) {
  // A null argument keeps the current palette, and creates a default one when there is none.
  if (!palette) return EnsureDefaultPalette();
  // References returned earlier for the old palette dangle after this.
  delete g_pPalette;
  g_pPalette = palette.release();
  return *g_pPalette;
}

void DeletePalette() {
  delete g_pPalette;
  // With the pointer reset to null, a later EnsureDefaultPalette builds a new default palette.
  g_pPalette = nullptr;
}
