// The tire layout without a window: the numbers a grid cell's text saves as, the slots a file's
// numbers place, the built-in layouts, and Tire-Data.xml written, read back, read from its copy,
// missing, damaged, or not writable.

#include "tools/TireLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <tinyxml2.h>
#include <vector>

#include "platform/KeptFiles.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/SavedXml.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/TireLayoutFile.h"

using namespace tinyxml2;

namespace {

using Values = std::array<uint8_t, TireLayout::kSpots>;

// The message the tests expect first whenever the main file fails to load and the copy in backup/
// is tried; later tests build longer texts from its text and reuse its caption.
const ShownMessage kTryingBackup{"Tire data failed to load, attempting to load backup", "Tyrna load error"};
// The second message a loud load shows when neither the file nor its copy gives a layout.
const ShownMessage kNoLayout{"Failed to load tire file, tire will be innaccurate.", "Tyrna"};

// A Tire-Data.xml holding these Tire-Spot texts, as the program writes it.
std::string FileWith(const std::vector<std::string>& spots) {
  // The comment comes first with no XML declaration before it, the same start the save test checks
  // the written file for.
  std::string text =
      "<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->\n"
      "<Root>\n<Version>V4.0</Version>\n<Tire-Data>\n";
  // Four spots make a row, so spot i gets Row i / 4 and Column i % 4; the ninth spot (i = 8) is
  // Row 2, Column 0.
  for (size_t i = 0; i < spots.size(); ++i)
    text += "<Tire-Spot Row=\"" + std::to_string(i / 4) + "\" Column=\"" + std::to_string(i % 4) + "\">" + spots[i] +
            "</Tire-Spot>\n";
  return text + "</Tire-Data>\n</Root>\n";
}

// Turns each built-in cell's text into the byte it saves as, so layouts are compared as bytes; an
// empty cell becomes 88.
Values ValuesOf(const std::array<const char*, TireLayout::kSpots>& cells) {
  Values values{};
  for (size_t i = 0; i < values.size(); ++i) values[i] = TireLayout::CellValue(cells[i]);
  return values;
}

// CellValue reads a leading number after whitespace, with an optional sign, and keeps its low
// byte: "300" is 300 - 256 = 44, "-1" is 255 and "7x" stops at 7. Text with no number saves as 88,
// and so does a number whose low byte is 0 unless the text is a lone 0 ("00", "256", "-256"). A
// number too large to read saves as 255.
TEST(TireLayoutCells, ATextSavesAsTheLowByteOfItsNumberOr88) {
  const struct {
    const char* text;
    uint8_t value;
  } cases[] = {
      {"12", 12},  {"0", 0},     {" 0 ", 0}, {"0\t", 0},  {"15", 15}, {"-1", 255},
      {"300", 44}, {"16", 16},   {"", 88},   {"  ", 88},  {"X", 88},  {"00", 88},
      {"256", 88}, {"-256", 88}, {"7x", 7},  {" 3 4", 3}, {"+5", 5},  {"99999999999999999999999", 255},
  };
  // The text is printed in quotes so a failing case shows its spaces and tabs.
  for (const auto& c : cases) EXPECT_EQ(TireLayout::CellValue(c.text), c.value) << '"' << c.text << '"';
}

// SlotOfFileValue keeps the low byte when it is below 16 and otherwise gives kEmpty: 258 is 256 +
// 2 and -254 is -256 + 2, both slot 2, while 272 is 256 + 16 and -1 is 255, both empty. CellText
// turns a slot back into grid text.
TEST(TireLayoutCells, AFileNumberPlacesItsLowByteBelow16) {
  const struct {
    int64_t value;
    uint8_t slot;
  } cases[] = {{0, 0},
               {15, 15},
               {16, TireLayout::kEmpty},
               {88, TireLayout::kEmpty},
               {-1, TireLayout::kEmpty},
               {272, TireLayout::kEmpty},
               {258, 2},
               {-254, 2}};
  for (const auto& c : cases) EXPECT_EQ(TireLayout::SlotOfFileValue(c.value), c.slot) << c.value;
  EXPECT_EQ(TireLayout::CellText(9), "9");
  EXPECT_EQ(TireLayout::CellText(TireLayout::kEmpty), "");
}

TEST(TireLayoutCells, BuiltInLayoutsAndTheAxlesTheyUse) {
  const struct {
    TireLayout::BuiltIn layout;
    Values values;
    int axles;
  } cases[] = {
      {TireLayout::BuiltIn::k6Wheel, {0, 88, 88, 1, 2, 3, 4, 5, 88, 88, 88, 88, 88, 88, 88, 88, 88, 88, 88, 88}, 2},
      {TireLayout::BuiltIn::k8Wheel, {0, 88, 88, 1, 2, 3, 4, 5, 7, 88, 88, 8, 88, 88, 88, 88, 88, 88, 88, 88}, 3},
      {TireLayout::BuiltIn::k6Plus4, {0, 88, 88, 1, 2, 3, 4, 5, 88, 6, 7, 88, 88, 8, 9, 88, 88, 88, 88, 88}, 4},
      {TireLayout::BuiltIn::k8Plus4, {0, 88, 88, 1, 2, 3, 4, 5, 7, 88, 88, 8, 88, 9, 10, 88, 88, 11, 12, 88}, 5},
  };
  for (const auto& c : cases) {
    const Values values = ValuesOf(TireLayout::BuiltInCells(c.layout));
    EXPECT_EQ(values, c.values) << c.axles;
    TireLayout layout;
    // Each saved byte goes through SlotOfFileValue, as a file's numbers would, so 88 becomes
    // kEmpty.
    for (size_t i = 0; i < values.size(); ++i) layout.m_bySlots[i] = TireLayout::SlotOfFileValue(values[i]);
    // In each case the count matches the rows down to the last one holding a slot: k8Wheel has
    // slots 7 and 8 in row 2, giving 3 axles.
    EXPECT_EQ(layout.AxlesInUse(), c.axles);
  }
  // A fresh layout has no slot anywhere and uses no axle.
  EXPECT_EQ(TireLayout().AxlesInUse(), 0);
}

// --- Tire-Data.xml --------------------------------------------------------------------------------

class TireLayoutFileTest : public ::testing::Test {
protected:
  TempWorkDir dir;
  // Records every message shown, so the tests can compare ui.Messages() with the exact texts and
  // captions.
  RecordingUserInterface ui;
};

TEST_F(TireLayoutFileTest, ASaveWritesTheFileAndItsCopyAndReadsBack) {
  const Values values = ValuesOf(TireLayout::BuiltInCells(TireLayout::BuiltIn::k8Plus4));
  // The count is read first because earlier saves in the same run have already raised it; only the
  // rise of one is checked.
  const unsigned saves = TireLayoutFile::SaveCount();
  ASSERT_TRUE(TireLayoutFile::Save(values));
  EXPECT_EQ(TireLayoutFile::SaveCount(), saves + 1);
  // The copy in backup/ holds the same bytes as the main file.
  EXPECT_EQ(ReadFileBytes("backup/Tire-Data.xml"), ReadFileBytes("Tire-Data.xml"));

  const std::string bytes = ReadFileBytes("Tire-Data.xml");
  // An rfind from position 0 finds the text only at the very start of the file.
  EXPECT_EQ(bytes.rfind("<!--DO NOT MODIFY THE CONTENTS OF THIS FILE UNLESS YOU KNOW WHAT YOU ARE DOING!!!-->", 0), 0u)
      << "the comment comes first, no declaration before it";
  XMLDocument doc;
  ASSERT_EQ(doc.Parse(bytes.c_str()), XML_SUCCESS);
  const XMLElement* root = doc.RootElement();
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Version", "Tire-Data"}));
  EXPECT_STREQ(root->FirstChildElement("Version")->GetText(), "V4.0");
  const XMLElement* spot = root->FirstChildElement("Tire-Data")->FirstChildElement();
  // The spot pointer moves with i, so the loop also checks that the spots come in order; the check
  // after the loop shows there are no spots beyond the last value.
  for (size_t i = 0; i < values.size(); ++i, spot = spot->NextSiblingElement()) {
    ASSERT_TRUE(spot);
    EXPECT_STREQ(spot->Name(), "Tire-Spot");
    // Row must be the first attribute, ahead of Column.
    EXPECT_EQ(spot->FirstAttribute()->Name(), std::string("Row"));
    EXPECT_EQ(spot->IntAttribute("Row", -1), static_cast<int>(i / 4));
    EXPECT_EQ(spot->IntAttribute("Column", -1), static_cast<int>(i % 4));
    EXPECT_EQ(spot->IntText(-1), values[i]) << i;
  }
  EXPECT_FALSE(spot);

  TireLayout layout;
  // The file just written loads as the main file with no message; the true argument makes the load
  // one that shows messages.
  EXPECT_EQ(TireLayoutFile::Load(layout, true), TireLayoutFile::Source::MainFile);
  EXPECT_EQ(layout.AxlesInUse(), 5);
  // Row 4, column 2 is index 18 in k8Plus4, which holds 12; index 19 holds 88 and so is empty.
  EXPECT_EQ(layout.SlotAt(4, 2), 12);
  EXPECT_EQ(layout.SlotAt(4, 3), TireLayout::kEmpty);
  EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TireLayoutFileTest, SpotsAreTakenInOrderWhateverTheirAttributes) {
  // Row and Column are not read; texts without a number, and spots not there, are empty.
  std::string text = FileWith({"3", "16", "-1", "272", "258", "abc", "", " 7"});
  // A ninth spot whose attributes claim row 4, column 3 still fills the ninth position, index 8.
  const std::string swapped = "<Tire-Spot Row=\"4\" Column=\"3\">5</Tire-Spot>\n";
  text.insert(text.find("</Tire-Data>"), swapped);
  WriteFileBytes("Tire-Data.xml", text);
  TireLayout layout;
  ASSERT_EQ(TireLayoutFile::Load(layout, true), TireLayoutFile::Source::MainFile);
  TireLayout expected;
  // Traced from the file: "3" gives 3; "16", "-1", "272", "abc" and "" give empty (255); "258"
  // gives 2; " 7" gives 7; the added spot gives 5. The positions past the ninth stay as a fresh
  // layout has them.
  const uint8_t slots[] = {3, 255, 255, 255, 2, 255, 255, 7, 5};
  for (size_t i = 0; i < std::size(slots); ++i) expected.m_bySlots[i] = slots[i];
  EXPECT_EQ(layout, expected);
  // The last slot is in row 2 (index 8), so three axles are in use.
  EXPECT_EQ(layout.AxlesInUse(), 3);
}

// The copy stands in for a file that is missing or damaged (kept aside) and is written back in
// its place; with neither, every position is empty.
TEST_F(TireLayoutFileTest, TheCopyStandsInAndNoDocumentLeavesEveryPositionEmpty) {
  MakeFolder("backup");
  // Only the ninth spot holds a number, so the copy puts slot 9 at row 2, column 0.
  const std::string copy = FileWith({"", "", "", "", "", "", "", "", "9"});
  WriteFileBytes("backup/Tire-Data.xml", copy);
  const std::string kWrittenBack = "\nThe copy in backup/ has been written back as Tire-Data.xml.";
  const std::string kKept = "\nThe file that failed has been kept as Tire-Data.xml.bad.";
  // The first pass has no main file at all; the second has one that is cut off and cannot be
  // parsed.
  for (const char* main : {"(none)", "<Root><Tire-Data>"}) {
    // The previous pass wrote the copy back as the main file, so it is removed before each pass.
    std::filesystem::remove("Tire-Data.xml");
    const bool bDamaged = std::string(main) != "(none)";
    if (bDamaged) WriteFileBytes("Tire-Data.xml", main);
    ui.Clear();
    TireLayout layout;
    // Each pass expects a single message: the backup text, then the kept-as-.bad note only when a
    // damaged file was there, then the written-back note.
    EXPECT_EQ(TireLayoutFile::Load(layout, true), TireLayoutFile::Source::BackupFile) << main;
    EXPECT_EQ(layout.SlotAt(2, 0), 9) << main;
    EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{
                                 {kTryingBackup.text + (bDamaged ? kKept : "") + kWrittenBack, kTryingBackup.caption}}))
        << main;
    EXPECT_EQ(ReadFileBytes("Tire-Data.xml"), copy);
  }
  // Only the damaged file of the second pass was kept aside.
  EXPECT_EQ(ReadFileBytes("Tire-Data.xml.bad"), "<Root><Tire-Data>");

  std::filesystem::remove("Tire-Data.xml");
  std::filesystem::remove("backup/Tire-Data.xml");
  ui.Clear();
  TireLayout layout;
  // A slot is set before the failed load, to show that the load leaves every position empty.
  layout.SetSlot(0, 0, 4);
  EXPECT_EQ(TireLayoutFile::Load(layout, true), TireLayoutFile::Source::None);
  EXPECT_EQ(layout, TireLayout());
  EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{kTryingBackup, kNoLayout}));
  ui.Clear();
  // The same failed load with false shows nothing.
  EXPECT_EQ(TireLayoutFile::Load(layout, false), TireLayoutFile::Source::None);
  EXPECT_TRUE(ui.Messages().empty()) << "a quiet load tells nobody";

  // A quiet load still tells of a file it moved aside.
  WriteFileBytes("Tire-Data.xml", "<Root");
  EXPECT_EQ(TireLayoutFile::Load(layout, false), TireLayoutFile::Source::None);
  EXPECT_EQ(ui.Messages().size(), 2u);
  // Tire-Data.xml.bad already exists, so the second damaged file is kept under the next free name.
  EXPECT_EQ(ReadFileBytes("Tire-Data.xml.bad.1"), "<Root");
}

TEST_F(TireLayoutFileTest, ADamagedFileIsKeptAsideBeforeTheSaveAndAFailedSaveIsReported) {
  WriteFileBytes("Tire-Data.xml", "<Root><Tire-Data><Tire-Spot>3");
  const Values empty = ValuesOf(TireLayout::BuiltInCells(TireLayout::BuiltIn::k6Wheel));
  // Saving over a damaged file first keeps it aside as .bad, then tells the user with the "Tyrna
  // Save" caption.
  ASSERT_TRUE(TireLayoutFile::Save(empty));
  EXPECT_EQ(ReadFileBytes("Tire-Data.xml.bad"), "<Root><Tire-Data><Tire-Spot>3");
  EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{{"Tire-Data.xml was found damaged before it was saved over, and "
                                                       "has been kept as Tire-Data.xml.bad.",
                                                       "Tyrna Save"}}));

  // A file that reads is simply replaced, without a word.
  ui.Clear();
  // The file is readable now, so it is replaced silently and the .bad kept earlier stays as it
  // was.
  ASSERT_TRUE(TireLayoutFile::Save(empty));
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(ReadFileBytes("Tire-Data.xml.bad"), "<Root><Tire-Data><Tire-Spot>3");

  // Something in the file's place that cannot be read is left as it is, and so is the copy; the
  // save says so, naming the file and the reason.
  const std::string copyBefore = ReadFileBytes("backup/Tire-Data.xml");
  std::filesystem::remove("Tire-Data.xml");
  // A folder that is not empty takes the file's place, so the save cannot replace it.
  MakeFolder("Tire-Data.xml");
  WriteFileBytes("Tire-Data.xml/keep", "x");
  const Values eight = ValuesOf(TireLayout::BuiltInCells(TireLayout::BuiltIn::k8Wheel));
  EXPECT_FALSE(TireLayoutFile::Save(eight));
  // The reason in the message is the system's error text for the failed write.
  EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{{"Error Writing Tire Layout File\nTire-Data.xml could not be "
                                                       "saved: Is a directory.\nThe tire layout as it is now lasts "
                                                       "until Tyrna closes.",
                                                       "File Error"}}));
  // A failed main file also leaves the copy untouched.
  EXPECT_EQ(ReadFileBytes("backup/Tire-Data.xml"), copyBefore);
  EXPECT_TRUE(std::filesystem::is_directory("Tire-Data.xml"));
  std::filesystem::remove_all("Tire-Data.xml");
  KeptFiles::Release("Tire-Data.xml");

  // A file that cannot be written: told, naming the file and the reason, and the copy is still
  // written.
  ui.Clear();
  std::filesystem::remove("backup/Tire-Data.xml");
  // The work folder is made read-only, so Tire-Data.xml cannot be written there, while the
  // existing backup/ folder keeps its own mode.
  ASSERT_EQ(::chmod(".", 0555), 0);
  {
    const WithoutFileOverride asAUser;
    EXPECT_FALSE(TireLayoutFile::Save(eight));
  }
  // The mode is restored right after the save, before any check, so the folder can still be
  // changed and removed afterwards.
  ASSERT_EQ(::chmod(".", 0755), 0);
  EXPECT_EQ(ui.Messages(), (std::vector<ShownMessage>{{"Error Writing Tire Layout File\nTire-Data.xml could not be "
                                                       "saved: Permission denied.\nThe tire layout as it is now lasts "
                                                       "until Tyrna closes.",
                                                       "File Error"}}));
  // Row 2, column 0 of k8Wheel holds 7, so the copy has the new layout even though the main file
  // failed.
  EXPECT_NE(ReadFileBytes("backup/Tire-Data.xml").find("<Tire-Spot Row=\"2\" Column=\"0\">7</Tire-Spot>"),
            std::string::npos);

  // The copy that cannot be written is told too; the file is written.
  std::filesystem::remove_all("backup");
  // A plain file named backup/ stands where the folder should be, so the copy cannot be written
  // inside it.
  WriteFileBytes("backup", "not a folder");
  ui.Clear();
  // The save still succeeds, because the main file was written.
  EXPECT_TRUE(TireLayoutFile::Save(eight));
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_NE(ui.Messages()[0].text.find("backup/Tire-Data.xml could not be saved: Not a directory."), std::string::npos);
  EXPECT_NE(ReadFileBytes("Tire-Data.xml").find("<Tire-Spot Row=\"2\" Column=\"0\">7</Tire-Spot>"), std::string::npos);
}

TEST_F(TireLayoutFileTest, TheStampFollowsEverySave) {
  // No save has happened in this work folder yet, so the stamp reports no file.
  EXPECT_FALSE(TireLayoutFile::CurrentStamp().exists);
  const Values values = ValuesOf(TireLayout::BuiltInCells(TireLayout::BuiltIn::k6Wheel));
  ASSERT_TRUE(TireLayoutFile::Save(values));
  const TireLayoutFile::Stamp first = TireLayoutFile::CurrentStamp();
  EXPECT_TRUE(first.exists);
  // Reading the stamp again without a save gives the same stamp.
  EXPECT_EQ(TireLayoutFile::CurrentStamp(), first);
  // The same bytes again, within the same instant: a new file all the same.
  ASSERT_TRUE(TireLayoutFile::Save(values));
  EXPECT_NE(TireLayoutFile::CurrentStamp(), first);
}

}  // namespace
