#pragma once
// Tire-Data.xml, the tire layout the tire status dialog edits and the tire panels draw, in the
// working folder with its copy under backup/:
//
//   <!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->
//   <Root>
//     <Version>V4.0</Version>
//     <Tire-Data>
//       <Tire-Spot Row="0" Column="0">0</Tire-Spot>     20 of them, axle by axle (Row 0 to 4),
//       <Tire-Spot Row="0" Column="1">88</Tire-Spot>    each axle's positions in turn (Column 0
//       ...                                             to 3: LF OS, LF IS, RT IS, RT OS)
//
// Readers take the Tire-Spot elements in document order and only their text: a number whose low
// byte is below 16 places that sensor slot, any other number (88 is what a save writes for an
// empty cell) leaves the position empty, and so does a text without a number or a Tire-Spot that
// is not there.

#include <array>
#include <cstdint>

#include "tools/TireLayout.h"

class TireLayoutFile {
public:
  static constexpr const char* kFileName = "Tire-Data.xml";

  enum class Source { MainFile, BackupFile, None };

  // Reads the layout (every position empty first). When the file cannot be loaded (or holds no
  // root element) the copy is tried; with bReport the user is told of each ("Tire data failed to
  // load, attempting to load backup", then, when the copy gives no document either, "Failed to
  // load tire file, tire will be innaccurate."). What failed is dealt with as FileWithCopy does
  // (kept aside, or left as it is when it cannot be read; a copy that loaded is written back),
  // and a file moved or written back is told also without bReport. None: no document at all,
  // every position empty.
  static Source Load(TireLayout& layout, bool bReport);

  // Writes the 20 numbers (axle by axle) as the file and then as its copy, each in one step. A
  // file there that holds no document is first moved aside as Tire-Data.xml.bad (or the next free
  // name), and the user is told, naming it; one that cannot be read is left as it is and not written. When the file
  // cannot be written the copy is still written, unless the file is kept as it is. When either fails the user is told
  // once ("Error Writing Tire Layout File", "File Error"), naming the file that failed and why. True when the file was
  // written.
  static bool Save(const std::array<uint8_t, TireLayout::kSpots>& values);

  // What identifies the file's present contents without reading it: a save or an outside edit
  // changes it.
  struct Stamp {
    bool exists = false;
    int64_t modifiedNs = 0;
    int64_t size = 0;
    uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp CurrentStamp();

  // Counts the saves made by this program; the tire panels reload when it changes.
  static unsigned SaveCount();
};
