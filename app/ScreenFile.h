#pragma once
// A screen file (*.scr.xml): one saved layout of the main view. This class holds the file's frame,
// the values the main view keeps from it (wallpaper, palette choices and custom palettes, day and
// night switching, Use-Blue), and loads and writes the whole file without any window: the panels
// travel through callbacks, so the view builds and saves its panel widgets while everything else
// is done here.
//
// The file, in this order: the do-not-modify comment, then Root with Version "V4.0" and
// Screen-Elements, which holds File-Name, one Panel per panel (attribute Number 1, 2, 3 ...; the
// panel writes its content), Wallpaper-Filename, Text-Color, Panel-Count, Shader-Position,
// Day-Palette, Night-Palette, the eight palette flags, Base-Color, Cust-Base-Color, the eight
// colours of each custom palette, the day and night switching times, Use-Timer, Use-Blue,
// Saturation-Offset and Value-Offset.
//
// User-interface thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/SaveError.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

class VColorPalette;

class ScreenFile {
public:
  // The last copy tried when a screen file and its copy under backup/ both fail to load.
  static constexpr const char* kErrorFileName = "backup/error.scr.xml";
  // Palette choices: 0 to 5 the preset schemes, 6 and 7 the custom palettes.
  static constexpr int kPaletteChoiceCount = 8;
  static constexpr int kCustom1 = 6;
  static constexpr int kCustom2 = 7;

  // A custom palette's colours: Main Background, Gauge Background, Captions, Gauge Text, Green,
  // Yellow, Red, Blue.
  using CustomPalette = std::array<ColorRef, 8>;

  // The switching time of day or night: hour 1 to 12, minute 0 to 59, 0 AM or 1 PM.
  struct SwitchTime {
    int nHour;
    int nMinute;
    int nPm;
    bool operator==(const SwitchTime&) const = default;
  };

  enum class LoadResult {
    Loaded,         // a document with a root element was read (maybe from a copy)
    NothingLoaded,  // the file and both copies failed; nothing changed but g_bUseBlue
    NoRoot,         // a document without a root element; nothing was read from it
  };

  // Called for each Panel element in file order with its type code (the first character of its
  // ID, 0 when it has none) and the element the panel reads its settings from: the first Panel
  // of the document that actually loaded with the same Number (null when its Number is missing or
  // not a number that fits an int). The elements live until Load returns.
  using PanelLoader = std::function<void(char cType, const tinyxml2::XMLElement* pPanel)>;
  // Appends one Panel element per panel to Screen-Elements (AppendPanelElement) and fills it;
  // returns the number of panels written.
  using PanelWriter = std::function<int(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screenElements)>;

  static constexpr int kNoPanelNumber = -2147483647 - 1;

  // Loads the screen file `name`:
  //  1. resets the wallpaper name, the shader copy, g_crTextColor and the base colour;
  //  2. reads the file, else its copy (CopyPathFor), else backup/error.scr.xml, with a message
  //     before each fall-back and one when all three failed (then only g_bUseBlue is set, from
  //     the Use-Blue held now); a file whose root holds no Screen-Elements fails like one that
  //     does not parse. When name is one a save may write (IsWritableName) and a screen loaded,
  //     a file or copy that failed is dealt with as FileWithCopy does (kept aside, or left as it
  //     is when it cannot be read) and a copy that loaded is written back as the file; the
  //     messages say so. When nothing loads, a damaged file stays (Save keeps it aside before it
  //     writes). backup/error.scr.xml is only read;
  //  3. without a root element: "Error Reading XML Aborting", nothing read;
  //  4. hands each Panel element to loadPanel (a screen without panels is fine);
  //  5. reads the frame (an element that is missing or holds no number gives the value of a new
  //     ScreenFile; Day-Palette and Night-Palette outside 0 to 7 become 0) and sets the offsets
  //     to 0;
  //  6. makes the new current palette from the base colour and the first palette flag set;
  //  7. clears g_bScreenModified and copies Use-Blue to g_bUseBlue.
  LoadResult Load(const std::string& name, const PanelLoader& loadPanel);

  // Writes the whole file as name and then as its copy (CopyPathFor; each atomically) with
  // writePanels filling the Panel elements; nShaderPosition is the current palette's. True when
  // the screen is in its file: both were written, or the file was and only its copy failed. It
  // then clears g_bScreenModified; when the file was not written it sets it (what the screen
  // shows is not in its file). *pErrors, when given, lists every file not written with why, the
  // file first, for the caller to tell the user.
  // Nothing is written to a name that IsWritableName refuses. A file or copy of that name that
  // does not read as a screen is first moved aside as "<name>.bad" (or the next free name), and
  // *pKept (when given) receives the lines naming it (FileLoad::SettleBeforeSave); when either
  // cannot be moved, or cannot be read at all, neither is written (the two are saved together).
  bool Save(const std::string& name, int nShaderPosition, const PanelWriter& writePanels,
            std::vector<SaveError>* pErrors = nullptr, std::string* pKept = nullptr) const;
  // The same document, without writing it.
  void BuildDocument(tinyxml2::XMLDocument& doc, const std::string& name, int nShaderPosition,
                     const PanelWriter& writePanels) const;

  // Whether bytes parse (into doc) with Screen-Elements under their root: a screen, as a save may
  // replace it and as a first start copies it.
  static bool HoldsScreen(tinyxml2::XMLDocument& doc, std::string_view bytes);

  // Where the copy of the screen file `name` is kept: for the working folder's own screens (a bare
  // name, or a path to a file in the working folder) under its backup/ by the bare name, as every
  // file of the program; for a screen in another folder in a backup/ folder beside it, so that the
  // copy of one screen never takes the place of another's.
  static std::string CopyPathFor(const std::string& name);

  // The screen file's name comes from the settings file, so what it may overwrite is confined:
  // a name ending in ".scr.xml" (any case) that is not a folder or a device, or an existing
  // regular file that holds a screen (Root with Screen-Elements).
  static bool IsWritableName(const std::string& name);

  // A Panel element with the attribute Number, appended to Screen-Elements.
  static tinyxml2::XMLElement* AppendPanelElement(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* screenElements,
                                                  int nNumber);

  // A new palette from the base colour (offsets 0), coloured by the first set flag in the order
  // Use-Def-Pal, Use-Blu-Pal, Use-Brn-Pal, Use-White-Pal, Use-Chrome-Pal, Use-Obsidian-Pal,
  // Use-Cus-Pal, Use-Cus2-Pal; with no flag set it keeps the colours it is made with.
  std::unique_ptr<VColorPalette> MakePalette() const;
  // The palette choice (0 to 7) of the first set flag in that order; -1 when none is set.
  int FlaggedPaletteChoice() const;
  // The eight palette flags, indexed by the palette choice each selects.
  std::array<bool, kPaletteChoiceCount> PaletteFlags() const;
  void SetPaletteFlags(const std::array<bool, kPaletteChoiceCount>& flags);
  // Puts palette choice nChoice onto palette: a preset (up to 5) through SetDisplayScheme, with
  // Green, Yellow, Red and Blue back to their defaults when bDefaultStatusColors is set (else they
  // stay); 6 and 7 the eight colours of custom palette 1 or 2.
  void ApplyPaletteChoice(VColorPalette& palette, int nChoice, bool bDefaultStatusColors) const;

  // --- The values the view keeps from the file ---
  std::string m_strWallpaperFileName;  // full path of the wallpaper bitmap; empty for none
  int m_nShaderPosition = 0;           // the view's copy of the shader position
  int m_nDayPalette = 0;               // palette choice 0 to 7
  int m_nNightPalette = 0;             // palette choice 0 to 7
  bool m_bUseDefPal = false;           // preset 0
  bool m_bUseBluPal = false;           // preset 2
  bool m_bUseBrnPal = false;           // preset 1
  bool m_bUseWhitePal = false;         // preset 3
  bool m_bUseChromePal = false;        // preset 4
  bool m_bUseObsidianPal = false;      // preset 5
  bool m_bUseCusPal = false;           // custom palette 1
  bool m_bUseCus2Pal = false;          // custom palette 2
  ColorRef m_crBase{0xFFFFFF};         // the palette's base colour
  ColorRef m_crCustBase{0x1E140A};     // the palette dialog's custom base colour
  CustomPalette m_crCustom1 = DefaultCustomPalette();
  CustomPalette m_crCustom2 = DefaultCustomPalette();
  SwitchTime m_tDayOn{7, 0, 0};
  SwitchTime m_tNightOn{7, 0, 1};
  bool m_bUseTimer = false;  // day and night switching on the clock
  bool m_bUseBlue = false;   // gauges draw Blue for Green
  float m_fSatOffset = 0.0f;
  float m_fValOffset = 0.0f;

  // The Default scheme with the default status colours.
  static CustomPalette DefaultCustomPalette();

private:
  void ReadFrame(const tinyxml2::XMLElement* screenElements);
};
