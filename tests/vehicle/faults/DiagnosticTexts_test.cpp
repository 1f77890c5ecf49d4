// The diagnostic texts: the shape of their tables (counts, order, widths, the bytes they hold),
// the lookups' choice of table and default, and texts that mechanics know by heart.

#include "vehicle/faults/DiagnosticTexts.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/faults/DiagnosticTextTables.h"

using namespace DiagnosticTextTables;

namespace {

// A text padded to width, as the lookups return it.
std::string Padded(std::string_view text, size_t width = kComponentWidth) {
  // Pads with spaces to width but never cuts: a text already wider keeps its length, which is how
  // a 35-character brake text passed with the default width stays 35.
  std::string s(text);
  s.resize(std::max(width, s.size()), ' ');
  return s;
}

}  // namespace

// Each table's row count and first and last numbers are pinned, and every row is checked for
// strict order, width and bytes.
TEST(DiagnosticTextTables, HoldEveryNumberOnceInOrderWithItsFullWidth) {
  const struct {
    const char* name;
    std::span<const NumberedText> table;
    size_t rows;
    uint16_t first, last;
  } tables[] = {
      {"components", Components(), 408, 2, 4097},           {"engine SIDs", EngineSids(), 135, 1, 147},
      {"transmission SIDs", TransmissionSids(), 61, 1, 61}, {"brake SIDs", BrakeSids(), 80, 1, 80},
      {"common SIDs", CommonSids(), 38, 216, 254},
  };
  // Distinct component texts; 408 rows hold 384 of them, so some texts repeat under different
  // numbers.
  std::set<std::string> componentTexts;
  int wide = 0, dashes = 0;
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    // ASSERT rather than EXPECT, so front() and back() below never run on a table of the wrong
    // size, including an empty one.
    ASSERT_EQ(t.table.size(), t.rows);
    EXPECT_EQ(t.table.front().number, t.first);
    EXPECT_EQ(t.table.back().number, t.last);
    for (size_t i = 0; i < t.table.size(); ++i) {
      const std::string_view text = t.table[i].text;
      SCOPED_TRACE(t.table[i].number);
      if (i > 0) {
        // Strictly increasing, which also rules out a number listed twice.
        EXPECT_LT(t.table[i - 1].number, t.table[i].number);
      }
      // A stored text is either 35 wide and holds "case", or exactly kComponentWidth, so the
      // tables keep their texts already padded.
      if (text.size() == 35) {
        ++wide;
        EXPECT_NE(text.find("case"), std::string_view::npos);
      } else {
        EXPECT_EQ(text.size(), kComponentWidth);
      }
      EXPECT_NE(text.front(), ' ');
      for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only printable ASCII or 0x97, the dash byte; the dashes are counted across all tables.
        EXPECT_TRUE((byte >= 0x20 && byte < 0x7F) || byte == 0x97) << int(byte);
        dashes += byte == 0x97;
      }
      // Matching the span's data pointer picks out the components table without relying on its
      // name.
      if (t.table.data() == Components().data()) componentTexts.insert(std::string(text));
    }
  }
  EXPECT_EQ(componentTexts.size(), 384u);
  EXPECT_EQ(wide, 4);
  EXPECT_EQ(dashes, 4);
  // The brakes' long texts are theirs alone.
  std::vector<uint16_t> wideSids;
  for (const NumberedText& row : BrakeSids())
    if (std::string_view(row.text).size() == 35) wideSids.push_back(row.number);
  // All four 35-wide rows counted by wide above are brake SIDs, in this order.
  EXPECT_EQ(wideSids, (std::vector<uint16_t>{14, 18, 26, 39}));
}

TEST(DiagnosticTexts, FailureModes) {
  const struct {
    uint8_t fmi;
    const char* text;
  } cases[] = {
      {0, "High Reading"},      {15, "High Reading"}, {16, "High Reading"}, {1, "Low Reading"},
      {17, "Low Reading"},      {18, "Low Reading"},  {3, "High Voltage"},  {13, "Calibratn Error"},
      {19, "Bad Network Data"}, {20, "UNKNOWN MODE"}, {31, "UNKNOWN MODE"}, {255, "UNKNOWN MODE"},
  };
  // FMIs 15 and 16 read as 0, 17 and 18 as 1, and 20, 31 and 255 as UNKNOWN MODE.
  for (const auto& c : cases) EXPECT_EQ(GetFmiText(c.fmi), Padded(c.text, kModeWidth)) << int(c.fmi);
  // Every one of the 256 FMI values comes back exactly kModeWidth long.
  for (unsigned fmi = 0; fmi <= 255; ++fmi) EXPECT_EQ(GetFmiText(static_cast<uint8_t>(fmi)).size(), kModeWidth);
}

TEST(DiagnosticTexts, ComponentsByParameterNumber) {
  const struct {
    uint16_t number;
    const char* text;
  } cases[] = {
      {0, "UNKNOWN COMPONENT"},
      {1, "UNKNOWN COMPONENT"},
      {4, "UNKNOWN COMPONENT"},
      {4098, "UNKNOWN COMPONENT"},
      {65535, "UNKNOWN COMPONENT"},
      {2, "Transmitter System Status"},
      {3, "Transmitter System Diagnostic"},
      {193, "Transmitter System Diagnostic"},
      {194, "Transmitter System Diagnostic"},
      {110, "Engine Coolant Temperature"},
      {124, "Transmission Oil Level"},
      {125, "Transmission Oil Level"},
      {126, "Transmission Filter Diff. Prss"},
      {592, "Shutdown Timer"},
      {593, "Shutdown Timer"},
      {594, "UNKNOWN COMPONENT"},
      {2948, "Intake Oil Pressure"},
      {2949, "Intake Oil Pressure"},
      {3328, "UNKNOWN COMPONENT"},
      {4097, "DPF Fuel Drain"},
      // SPN 520192 is passed as its low 16 bits.
      {static_cast<uint16_t>(520192), "UNKNOWN COMPONENT"},
  };
  // Numbers without a row of their own can answer a lower number's text, as 193 and 194 give 3's
  // and 593 gives 592's, while 594, 3328 and anything past 4097 are unknown.
  for (const auto& c : cases) EXPECT_EQ(GetComponentName(c.number), Padded(c.text)) << c.number;
  // All 65536 numbers come back kComponentWidth wide; ASSERT stops at the first failure instead of
  // reporting thousands.
  for (unsigned n = 0; n <= 0xFFFF; ++n)
    ASSERT_EQ(GetComponentName(static_cast<uint16_t>(n)).size(), kComponentWidth) << n;
}

TEST(DiagnosticTexts, ComponentsBySidAndSender) {
  const struct {
    uint8_t mid;
    uint16_t sid;
    std::string text;
  } cases[] = {
      {128, 20, "Timing Actuator"},
      {130, 20, "Special Function Inputs"},
      {136, 20, "Pneumatic Engine Control"},
      {137, 20, "Pneumatic Engine Control"},
      {138, 20, "Pneumatic Engine Control"},
      {139, 20, "Pneumatic Engine Control"},
      {129, 20, "UNKNOWN COMPONENT"},
      {140, 20, "UNKNOWN COMPONENT"},
      // The tables of the MIDs end where their SIDs end, below the common range.
      {128, 118, "UNKNOWN COMPONENT"},
      {128, 145, "UNKNOWN COMPONENT"},
      {128, 147, "VNT Vanes / EGR"},
      {128, 155, "UNKNOWN COMPONENT"},
      {130, 62, "UNKNOWN COMPONENT"},
      // From SID 156 on one table serves every MID.
      {128, 231, "SAE J1939 Data Link"},
      {130, 231, "SAE J1939 Data Link"},
      {0, 231, "SAE J1939 Data Link"},
      {255, 231, "SAE J1939 Data Link"},
      {128, 241, "UNKNOWN COMPONENT"},
      {128, 200, "UNKNOWN COMPONENT"},
      {128, 156, "UNKNOWN COMPONENT"},
      {128, 255, "UNKNOWN COMPONENT"},
      {128, 1000, "UNKNOWN COMPONENT"},
      // The dash is byte 0x97, and four brake texts are 35 characters wide.
      {128, 238, "Diagnostic Lamp\x97 Red"},
      {136, 18, Padded("DIFcase  1\x97 ASR Valve", 35)},
      {136, 14, Padded("Relay Diagonalcase  1", 35)},
      {136, 15, "Relay Diagonal 2"},
      {136, 39, Padded("Trlr Brake Slack Axlecase  3 Left", 35)},
  };
  // Below SID 156 the text depends on the MID: 128 and 130 have tables of their own, 136 to 139
  // share one, and other MIDs are unknown.
  for (const auto& c : cases)
    EXPECT_EQ(GetSidComponentName(c.mid, c.sid), Padded(c.text)) << int(c.mid) << " " << c.sid;
  for (unsigned mid = 0; mid <= 255; ++mid)
    for (unsigned sid = 0; sid <= 300; ++sid) {
      // Across every MID and SIDs 0 to 300 only these two widths occur, 35 being the width of the
      // brake texts.
      const size_t width = GetSidComponentName(static_cast<uint8_t>(mid), static_cast<uint16_t>(sid)).size();
      ASSERT_TRUE(width == kComponentWidth || width == 35) << mid << " " << sid;
    }
}
