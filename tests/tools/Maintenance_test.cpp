// Maintenance tracking without its dialogs: the due rule and the urgency colours against an
// injected clock and odometer, the texts the lists show, and maintenance.tyr read and written in
// its layout, with every kind of damage kept aside.

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/KeptFiles.h"
#include "tests/support/NumericLocale.h"
#include "tests/support/RecordingUserInterface.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/UtcZone.h"
#include "tests/support/WithoutFileOverride.h"
#include "tools/MaintenanceFile.h"
#include "tools/MaintenanceText.h"
#include "tools/VMaintenanceInstance.h"
#include "tools/VMaintenanceItem.h"

namespace {

// Tests maintenance tracking with no dialogs. Item builds an entry and computes its due values,
// and the due rule and the urgency colour are checked against fixed times and mileages. The list
// texts and the date parser run under a UTC zone. maintenance.tyr is parsed and formatted back to
// the same bytes. Load and Save then run on real files, where every damaged file must end as
// maintenance.tyr.bad with one message, while an unreadable file stays where it is and is not
// saved over.
constexpr int64_t kDay = 24 * 3600;
// 15 March 2025, 12:00 UTC.
constexpr int64_t kMarch15Noon = 1742040000;

// Builds an item named Oil from its intervals and its last service, then calls ComputeDue last,
// after every field it reads is set, to fill m_tDue and m_dDueMileage; the instance count keeps
// its default.
VMaintenanceItem Item(int months, double miles, int64_t last, double lastMiles, bool timeOnly = false) {
  VMaintenanceItem item;
  item.m_strName = "Oil";
  item.m_tsInterval = VMaintenanceItem::MonthsToSeconds(months);
  item.m_dMileageInterval = miles;
  item.m_bTimeOnly = timeOnly;
  item.m_tLast = last;
  item.m_dLastMileage = lastMiles;
  item.ComputeDue();
  return item;
}

// Under 12 months each month counts 30 days; from 12 months on only whole years count, 365 days
// each, and the months left over are dropped. So 18 and 23 months both give 365 days, and 999
// months gives 83 years. Months() still returns the months given, and the mileage is simply added:
// 50,000 + 12,000 = 62,000.
TEST(MaintenanceItem, DueTimeCountsWholeYearsOfAnIntervalAsCalendarYears) {
  struct Case {
    int months;
    int64_t days;
  };
  const Case cases[] = {{1, 30}, {6, 180}, {11, 330}, {12, 365}, {18, 365}, {23, 365}, {24, 730}, {999, 83 * 365}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months);
    const VMaintenanceItem item = Item(c.months, 12000, kMarch15Noon, 50000);
    EXPECT_EQ(item.m_tDue - kMarch15Noon, c.days * kDay);
    EXPECT_EQ(item.m_dDueMileage, 62000.0);
    EXPECT_EQ(item.Months(), c.months);
  }
  // A time-only item is due at the mileage of its last service.
  EXPECT_EQ(Item(12, 0, kMarch15Noon, 50000, true).m_dDueMileage, 50000.0);
}

// Each RecordService moves the last service to the time and mileage given, adds one to the count,
// and recomputes both due values from there. Here 20 days + 180 days for 6 months gives 200 days,
// and 41,500 + 5,000 miles gives 46,500.
TEST(MaintenanceItem, AServiceCountsAndMovesTheDueValues) {
  VMaintenanceItem item = Item(6, 5000, kMarch15Noon, 36000);
  item.RecordService(kMarch15Noon + 10 * kDay, 41000);
  item.RecordService(kMarch15Noon + 20 * kDay, 41500);
  EXPECT_EQ(item.m_nInstanceCount, 2);
  EXPECT_EQ(item.m_tLast, kMarch15Noon + 20 * kDay);
  EXPECT_EQ(item.m_tDue, kMarch15Noon + 200 * kDay);
  EXPECT_EQ(item.m_dDueMileage, 46500.0);
  // An instance built from the item copies its name and interval, and takes the last service as
  // its done time and mileage.
  const VMaintenanceInstance done(item);
  EXPECT_EQ(done.m_strName, "Oil");
  EXPECT_EQ(done.m_tDone, item.m_tLast);
  EXPECT_EQ(done.m_dDoneMileage, 41500.0);
  EXPECT_EQ(done.m_tsInterval, item.m_tsInterval);
}

// 12 months and 12,000 miles from 50,000: due at 62,000 miles, with bands of 72 days and 2,400
// miles on either side; every comparison is strict.
TEST(MaintenanceItem, UrgencyColourByDateAndByMiles) {
  const VMaintenanceItem item = Item(12, 12000, kMarch15Noon, 50000);
  const VMaintenanceItem timeOnly = Item(12, 0, kMarch15Noon, 50000, true);
  const VMaintenanceItem monthly = Item(1, 1000, kMarch15Noon, 50000);
  const int64_t due = item.m_tDue;
  // The bands here are a fifth of the interval: 72 of the 360 days in 12 months, 2,400 of 12,000
  // miles, and 6 of the 30 days in one month.
  const int64_t band = 72 * kDay;
  const int64_t early = kMarch15Noon + kDay;
  struct Case {
    const char* name;
    const VMaintenanceItem& item;
    int64_t now;
    std::optional<double> miles;
    uint32_t colour;
  };
  // Green lasts up to due minus band. Yellow runs from one second, or any fraction of a mile, past
  // that point up to due plus band. Red lies beyond. A time-only item ignores miles, even ten
  // million of them, and with no odometer reading the time decides alone.
  const Case cases[] = {
      {"just serviced", item, early, 50000, VMaintenanceItem::kGreen},
      {"at the start of the time band", item, due - band, 50000, VMaintenanceItem::kGreen},
      {"a second into the time band", item, due - band + 1, 50000, VMaintenanceItem::kYellow},
      {"at the end of the time band", item, due + band, 50000, VMaintenanceItem::kYellow},
      {"a second past the time band", item, due + band + 1, 50000, VMaintenanceItem::kRed},
      {"at the start of the mileage band", item, early, 59600, VMaintenanceItem::kGreen},
      {"into the mileage band", item, early, 59600.1, VMaintenanceItem::kYellow},
      {"at the end of the mileage band", item, early, 64400, VMaintenanceItem::kYellow},
      {"past the mileage band", item, early, 64400.1, VMaintenanceItem::kRed},
      {"time-only: miles never count", timeOnly, early, 1e7, VMaintenanceItem::kGreen},
      {"time-only: the time band", timeOnly, due - band + 1, 0, VMaintenanceItem::kYellow},
      {"odometer never read: by the time alone", item, due - band + 1, std::nullopt, VMaintenanceItem::kYellow},
      {"one month: a band of 6 days", monthly, monthly.m_tDue - 6 * kDay + 1, 50000, VMaintenanceItem::kYellow},
      {"one month: before the band", monthly, monthly.m_tDue - 6 * kDay, 50000, VMaintenanceItem::kGreen},
      {"one month: past the band", monthly, monthly.m_tDue + 6 * kDay + 1, 50000, VMaintenanceItem::kRed},
  };
  // Each case holds a reference to one of the three items above, which outlive the array.
  for (const Case& c : cases) EXPECT_EQ(c.item.StatusColor(c.now, c.miles), c.colour) << c.name;
}

// Runs under UTC and a German numeric locale, to show that the locale's decimal comma does not
// reach these texts.
TEST(MaintenanceText, ListTextsOfItemsAndServices) {
  UtcZone utc;
  GermanNumericLocale german;
  VMaintenanceItem oil = Item(6, 5000, kMarch15Noon - 30 * kDay, 36000);
  oil.RecordService(kMarch15Noon, 41000);
  EXPECT_EQ(oil.IntervalText(), "6 Months, 5000 Miles");
  // Due 180 days after the service just recorded, at 41,000 + 5,000 = 46,000 miles; the date and
  // the mileage are two spaces apart, and the miles have no decimals.
  EXPECT_EQ(oil.DueText(), "09/11/2025  46000 Miles");
  // A service line is the name, the interval and the done date with its mileage, separated by
  // tabs.
  EXPECT_EQ(VMaintenanceInstance(oil).LineText(), "Oil\t6 Months, 5000 Miles\t03/15/2025  41000 Miles");

  VMaintenanceItem annual = Item(24, 0, kMarch15Noon, 41000.4, true);
  annual.m_strName = "Inspection";
  annual.m_strDescription = "Annual";
  // A time-only item's interval text has no miles and ends with the description; its due text is
  // the date alone.
  EXPECT_EQ(annual.IntervalText(), "24 Months Annual");
  EXPECT_EQ(annual.DueText(), "03/15/2027");
  // The description is left out of a service line, and 41,000.4 miles are rounded to 41000.
  EXPECT_EQ(VMaintenanceInstance(annual).LineText(), "Inspection\t24 Months\t03/15/2025  41000 Miles");
  // A mileage interval up to half a mile shows as none.
  annual.m_dMileageInterval = 0.5;
  EXPECT_EQ(VMaintenanceInstance(annual).LineText(), "Inspection\t24 Months\t03/15/2025  41000 Miles");
  // One decimal with a '.' even under the German locale: 62000.25 shows as 62000.2.
  EXPECT_EQ(MaintenanceText::Miles(62000.25, 1), "62000.2");
  // The lowest int64_t time shows as a date of zeros.
  EXPECT_EQ(MaintenanceText::DateText(std::numeric_limits<int64_t>::min()), "00/00/0000");
}

// A date is month/day/year, optionally followed by hour:minute and AM or PM, and is read as local
// time, which is UTC here. A date alone means noon, 12:00AM means midnight and 12:00PM means noon.
// Each of these gives no time: a day past the month's end (a leap day in a non-leap year
// included), month 0 or 13, day 0, year 1899, minute 60, hour 13, an hour too large for any
// integer or a negative one, other separators, a missing year, and text that is no date.
TEST(MaintenanceText, DatesAreReadAsTheLocalTimeTheyName) {
  UtcZone utc;
  struct Case {
    const char* text;
    std::optional<int64_t> when;
  };
  const Case cases[] = {
      {"03/15/2025", kMarch15Noon},
      {"3/15/2025", kMarch15Noon},
      {"03/15/2025 10:30AM", kMarch15Noon - 90 * 60},
      {"03/15/2025 12:00AM", kMarch15Noon - 12 * 3600},
      {"03/15/2025 1:05PM", kMarch15Noon + 65 * 60},
      {"03/15/2025 12:00PM", kMarch15Noon},
      {"02/29/2024", 1709208000},
      {"02/29/2025", std::nullopt},
      {"04/31/2025", std::nullopt},
      {"00/10/2025", std::nullopt},
      {"13/10/2025", std::nullopt},
      {"03/00/2025", std::nullopt},
      {"03/15/1899", std::nullopt},
      {"03/15/2025 11:60AM", std::nullopt},
      {"03/15/2025 11:00PM", kMarch15Noon + 11 * 3600},
      {"03/15/2025 13:00PM", std::nullopt},
      {"03/15/2025 9223372036854775807:00PM", std::nullopt},
      {"03/15/2025 99999999999999999999:00PM", std::nullopt},
      {"03/15/2025 -1:00AM", std::nullopt},
      {"03-15-2025", std::nullopt},
      {"03/15", std::nullopt},
      {"soon", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(MaintenanceText::ParseDate(c.text), c.when) << c.text;
}

// Splitting breaks at each CR and drops every LF. So CRLF ends an action, a lone LF vanishes
// inside it, and a lone CR still splits. N separators give n+1 actions, and an empty text gives
// none. Trailing spaces stay. Joining puts CRLF between actions and none after the last, so an
// empty last action leaves a trailing CRLF.
TEST(MaintenanceText, ActionsAsOneTextAndBack) {
  struct Case {
    std::string text;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {"", {}},
      {"Drain", {"Drain"}},
      {"Drain\r\nFilter", {"Drain", "Filter"}},
      {"Drain \r\nFilter ", {"Drain", "Filter "}},
      {"Drain\r\n", {"Drain", ""}},
      {"\r\n\r\n", {"", "", ""}},
      {"Drain\nFilter\rCheck", {"DrainFilter", "Check"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MaintenanceText::SplitActions(c.text), c.actions) << c.text;
  struct Joined {
    std::vector<std::string> actions;
    std::string text;
  };
  const Joined joined[] = {
      {{}, ""}, {{"Drain"}, "Drain"}, {{"Drain ", "Filter "}, "Drain \r\nFilter "}, {{"Drain", ""}, "Drain\r\n"}};
  for (const Joined& j : joined) EXPECT_EQ(MaintenanceText::JoinActions(j.actions), j.text) << j.text;
}

// A file as the program writes it: two items (the second time-only, with an empty action line) and
// two services.
const std::string kFile =
    "TYR PC Maintenance file v1.0\r\n"
    "\r\n"
    "ItemCount = 2\r\n"
    "HistoryCount = 2\r\n"
    "\r\n"
    "Name: Oil: synthetic\r\n"
    "ServiceItems: 2\r\n"
    "Drain the sump \r\n"
    "Filter\r\n"
    "TimeOnly: 0\r\n"
    "\r\n"
    "MonthInterval: 12\r\n"
    "MileageInterval: 12000.0\r\n"
    "DueTime: 03/15/2026\r\n"
    "DueMileage: 62000.0\r\n"
    "LastInstanceTime: 03/15/2025\r\n"
    "LastInstanceMileage: 50000.0\r\n"
    "InstanceCount: 3\r\n"
    "\r\n"
    "Name: Inspection\r\n"
    "ServiceItems: 2\r\n"
    "Lights\r\n"
    "\r\n"
    "TimeOnly: 1\r\n"
    "TimeOnly yearly\r\n"
    "MonthInterval: 24\r\n"
    "MileageInterval: 0.0\r\n"
    "DueTime: 01/31/2027\r\n"
    "DueMileage: 48000.5\r\n"
    "LastInstanceTime: 01/31/2025\r\n"
    "LastInstanceMileage: 48000.5\r\n"
    "InstanceCount: 0\r\n"
    "\r\n"
    "Name: Oil: synthetic\r\n"
    "TimeInterval: 12\r\n"
    "MileageInterval: 12000.0\r\n"
    "DoneTime: 03/15/2025\r\n"
    "DoneMileage: 50000.0\r\n"
    "ServiceItems: 0\r\n"
    "\r\n"
    "Name: Inspection\r\n"
    "TimeInterval: 24\r\n"
    "MileageInterval: 0.0\r\n"
    "DoneTime: 12/01/2024\r\n"
    "DoneMileage: 47000.0\r\n"
    "ServiceItems: 1\r\n"
    "Brakes\r\n"
    "\r\n";

TEST(MaintenanceFile, TheLayoutIsReadAndWrittenBackByteForByte) {
  GermanNumericLocale german;
  MaintenanceItemList items;
  MaintenanceHistory history;
  // Parsed and formatted again under the German locale, so the numbers in the file must still be
  // read and written with '.'.
  ASSERT_TRUE(MaintenanceFile::Parse(kFile, items, history));
  ASSERT_EQ(items.size(), 2u);
  ASSERT_EQ(history.size(), 2u);
  const VMaintenanceItem& oil = *items.front();
  // The name is everything after the first ': ', so later colons stay in it.
  EXPECT_EQ(oil.m_strName, "Oil: synthetic");
  EXPECT_EQ(oil.m_actions, (std::vector<std::string>{"Drain the sump ", "Filter"}));
  EXPECT_FALSE(oil.m_bTimeOnly);
  // The month interval is stored as 30-day months in seconds: 12 gives 12 × 2,592,000.
  EXPECT_EQ(oil.m_tsInterval, 12 * 2592000);
  EXPECT_EQ(oil.m_dDueMileage, 62000.0);
  EXPECT_EQ(oil.m_nInstanceCount, 3);
  EXPECT_EQ(MaintenanceText::DateText(oil.m_tDue), "03/15/2026");
  const VMaintenanceItem& inspection = *items.back();
  EXPECT_TRUE(inspection.m_bTimeOnly);
  // The line after TimeOnly is the description, whatever it begins with.
  EXPECT_EQ(inspection.m_strDescription, "TimeOnly yearly");
  // ServiceItems: 2 takes the next two lines as actions, the empty line included.
  EXPECT_EQ(inspection.m_actions, (std::vector<std::string>{"Lights", ""}));
  EXPECT_EQ(history.back()->m_actions, std::vector<std::string>{"Brakes"});
  EXPECT_EQ(history.back()->m_dDoneMileage, 47000.0);
  EXPECT_EQ(MaintenanceFile::Format(items, history), kFile);
}

// Each odd but readable file is parsed and then formatted; rewritten is what Format makes of it,
// which may differ from the bytes that were read.
TEST(MaintenanceFile, OddButReadableContentIsTakenAsTheReaderTakesIt) {
  const std::string head = "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 1\r\nHistoryCount = 0\r\n\r\n";
  const std::string tail =
      "MonthInterval: 6\r\nMileageInterval: 5000.0\r\nDueTime: 09/11/2025\r\nDueMileage: 46000.0\r\n"
      "LastInstanceTime: 03/15/2025\r\nLastInstanceMileage: 41000.0\r\nInstanceCount: 1\r\n\r\n";
  const std::string written = head + "Name: Oil\r\nServiceItems: 0\r\nTimeOnly: 0\r\n\r\n" + tail;
  struct Case {
    const char* name;
    std::string bytes;
    std::string rewritten;
  };
  // Bytes outside 16 to 127, the tab among them, are dropped from names and actions, while 127
  // stays. Labels before ':' are not checked. A time of day on a due date is not kept: the date is
  // written alone. Lines ended by LF and a missing final empty line are accepted, and come back
  // with CRLF and the empty line.
  const Case cases[] = {
      {"a block without its TimeOnly lines gains them", head + "Name: Oil\r\nServiceItems: 0\r\n" + tail, written},
      {"bytes outside 16 to 127 go from every text",
       head + "Name: \xC3\x89tape\tOil\r\nServiceItems: 1\r\nCheck\x01\x7F\r\nTimeOnly: 0\r\n\r\n" + tail,
       head + "Name: tapeOil\r\nServiceItems: 1\r\nCheck\x7F\r\nTimeOnly: 0\r\n\r\n" + tail},
      {"lines ended by LF alone", "TYR PC Maintenance file v1.0\n\nItemCount = 0\nHistoryCount = 0\n\n",
       "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 0\r\nHistoryCount = 0\r\n\r\n"},
      {"labels are not compared", head + "X: Oil\r\nY: 0\r\nTimeOnly: 0\r\n\r\n" + tail, written},
      {"a time of day becomes noon",
       head + "Name: Oil\r\nServiceItems: 0\r\nTimeOnly: 0\r\n\r\n" + tail.substr(0, tail.find("DueTime")) +
           "DueTime: 09/11/2025 08:15AM\r\n" + tail.substr(tail.find("DueMileage")),
       written},
      {"the last empty line may be missing", written.substr(0, written.size() - 2), written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MaintenanceItemList items;
    MaintenanceHistory history;
    ASSERT_TRUE(MaintenanceFile::Parse(c.bytes, items, history));
    EXPECT_EQ(MaintenanceFile::Format(items, history), c.rewritten);
  }
}

// A line break inside a text would split its line and shift every line after it: the file would
// no longer read. Each text is written on its one line without them.
TEST(MaintenanceFile, LineBreaksInTextsStayOnTheirLine) {
  UtcZone utc;
  // Format drops CR and LF from the name, the description and every action, of items and services
  // alike, so the written file parses again into one item and one service.
  auto item = std::make_unique<VMaintenanceItem>(Item(6, 5000, kMarch15Noon, 41000, true));
  item->m_strName = "Oil\r\nchange";
  item->m_strDescription = "Every\nyear\r";
  item->m_actions = {"Drain\r\nsump", "\nFilter"};
  // The instance is built after the texts are set, so it carries the same line breaks as the item.
  auto instance = std::make_unique<VMaintenanceInstance>(*item);
  MaintenanceItemList items;
  items.push_back(std::move(item));
  MaintenanceHistory history;
  history.push_back(std::move(instance));

  MaintenanceItemList readItems;
  MaintenanceHistory readHistory;
  ASSERT_TRUE(MaintenanceFile::Parse(MaintenanceFile::Format(items, history), readItems, readHistory));
  ASSERT_EQ(readItems.size(), 1u);
  ASSERT_EQ(readHistory.size(), 1u);
  EXPECT_EQ(readItems.front()->m_strName, "Oilchange");
  EXPECT_EQ(readItems.front()->m_strDescription, "Everyyear");
  EXPECT_EQ(readItems.front()->m_actions, (std::vector<std::string>{"Drainsump", "Filter"}));
  EXPECT_EQ(readHistory.front()->m_strName, "Oilchange");
  EXPECT_EQ(readHistory.front()->m_actions, (std::vector<std::string>{"Drainsump", "Filter"}));
}

// gtest builds a new fixture for each test. m_dir is built before m_ui and destroyed after it, and
// m_ui collects the messages the file code reports.
class MaintenanceFileTest : public ::testing::Test {
protected:
  TempWorkDir m_dir;
  RecordingUserInterface m_ui;
};

TEST_F(MaintenanceFileTest, EachDamageIsKeptAsBadAndReported) {
  // Replaces the first occurrence of from; from must be in the text, since a find that returns
  // npos makes std::string::replace throw.
  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case breaks the layout: a wrong first line, a count without '=' or with a negative value,
  // an item line or a name without ':', a negative month number, more items, services or action
  // lines announced than written, dates that do not exist or have no year, and a file cut inside a
  // block. ServiceItems: 1 occurs only in the last service.
  const Case cases[] = {
      {"an empty file", ""},
      {"another first line", replace(kFile, "v1.0", "v2.0")},
      {"a count without its '='", replace(kFile, "ItemCount = 2", "ItemCount 2")},
      {"a negative count", replace(kFile, "HistoryCount = 2", "HistoryCount = -1")},
      {"an item line without its ':'", replace(kFile, "DueMileage: 62000.0", "DueMileage 62000.0")},
      {"a name without its ':'", replace(kFile, "Name: Inspection", "Name Inspection")},
      {"a negative month number", replace(kFile, "MonthInterval: 24", "MonthInterval: -24")},
      {"more items announced than written", replace(kFile, "ItemCount = 2", "ItemCount = 3")},
      {"more services announced than written", replace(kFile, "HistoryCount = 2", "HistoryCount = 3")},
      {"more action lines announced than written", replace(kFile, "ServiceItems: 1", "ServiceItems: 4")},
      {"a due date that is no date", replace(kFile, "DueTime: 03/15/2026", "DueTime: 02/30/2026")},
      {"a month 0", replace(kFile, "LastInstanceTime: 01/31/2025", "LastInstanceTime: 00/31/2025")},
      {"a service date without a year", replace(kFile, "DoneTime: 12/01/2024", "DoneTime: 12/01")},
      {"cut in the middle of a block", kFile.substr(0, kFile.find("DueTime: 01/31/2027"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_ui.Clear();
    // Both the file and the copy are removed first, so each case starts with neither left over
    // from the case before.
    std::filesystem::remove(MaintenanceFile::kFileName);
    std::filesystem::remove(std::string(MaintenanceFile::kFileName) + ".bad");
    WriteFileBytes(MaintenanceFile::kFileName, c.bytes);
    MaintenanceItemList items;
    MaintenanceHistory history;
    // A damaged file gives Damaged with both lists empty, never half filled. The file is renamed
    // to maintenance.tyr.bad with its bytes unchanged and is not kept in place, and exactly one
    // message names the copy.
    EXPECT_EQ(MaintenanceFile::Load(MaintenanceFile::kFileName, items, history), MaintenanceFile::LoadResult::Damaged);
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(history.empty());
    EXPECT_FALSE(KeptFiles::IsKeptInPlace(MaintenanceFile::kFileName));
    EXPECT_FALSE(std::filesystem::exists(MaintenanceFile::kFileName));
    EXPECT_EQ(ReadFileBytes("maintenance.tyr.bad"), c.bytes);
    ASSERT_EQ(m_ui.Messages().size(), 1u);
    EXPECT_NE(m_ui.Messages()[0].text.find("maintenance.tyr.bad"), std::string::npos) << m_ui.Messages()[0].text;
  }
  // The next save writes a fresh file beside the copy.
  ASSERT_TRUE(MaintenanceFile::Save(MaintenanceFile::kFileName, {}, {}));
  EXPECT_EQ(ReadFileBytes(MaintenanceFile::kFileName),
            "TYR PC Maintenance file v1.0\r\n\r\nItemCount = 0\r\nHistoryCount = 0\r\n\r\n");
  // The save left the copy of the last case as it was.
  EXPECT_EQ(ReadFileBytes("maintenance.tyr.bad"), cases[std::size(cases) - 1].bytes);
}

// A file that cannot be read (a folder in its place, or one this user may not read) is told,
// never renamed, and the lists are not saved over it.
TEST_F(MaintenanceFileTest, AFileThatCannotBeReadIsLeftAsItIs) {
  // Each pass works in its own TempWorkDir, first with a folder in the file's place, then with a
  // file of mode 0.
  for (const bool bFolder : {true, false}) {
    SCOPED_TRACE(bFolder ? "a folder" : "a file without permissions");
    TempWorkDir dir;
    m_ui.Clear();
    if (bFolder) {
      MakeFolder(MaintenanceFile::kFileName);
    } else {
      WriteFileBytes(MaintenanceFile::kFileName, kFile);
      ASSERT_EQ(::chmod(MaintenanceFile::kFileName, 0), 0);
    }
    MaintenanceItemList items;
    MaintenanceHistory history;
    {
      // Load reports Damaged but renames nothing, and Save then refuses to write over the file it
      // could not read.
      const WithoutFileOverride asAUser;
      EXPECT_EQ(MaintenanceFile::Load(MaintenanceFile::kFileName, items, history),
                MaintenanceFile::LoadResult::Damaged);
      EXPECT_FALSE(MaintenanceFile::Save(MaintenanceFile::kFileName, {}, {}));
    }
    // The file stays marked as kept in place, no copy is made, and the first message gives the
    // system's reason for the failed read.
    EXPECT_TRUE(KeptFiles::IsKeptInPlace(MaintenanceFile::kFileName));
    EXPECT_FALSE(std::filesystem::exists("maintenance.tyr.bad"));
    if (!bFolder) {
      EXPECT_EQ(ReadFileBytes(MaintenanceFile::kFileName), kFile);
    }
    ASSERT_GE(m_ui.Messages().size(), 1u);
    EXPECT_NE(m_ui.Messages()[0].text.find(bFolder ? "maintenance.tyr cannot be read: Is a directory."
                                                   : "maintenance.tyr cannot be read: Permission denied."),
              std::string::npos)
        << m_ui.Messages()[0].text;
    // Release lifts the mark that IsKeptInPlace reported, before the next pass.
    KeptFiles::Release(MaintenanceFile::kFileName);
  }
}

// With no file, Load returns NoFile and reports nothing. Once the file exists the same lists are
// loaded, the first item is removed, and Save writes a file with one item, no copy and no message.
TEST_F(MaintenanceFileTest, NoFileIsNoDamageAndASaveMakesIt) {
  MaintenanceItemList items;
  MaintenanceHistory history;
  EXPECT_EQ(MaintenanceFile::Load(MaintenanceFile::kFileName, items, history), MaintenanceFile::LoadResult::NoFile);
  EXPECT_TRUE(m_ui.Messages().empty());

  WriteFileBytes(MaintenanceFile::kFileName, kFile);
  EXPECT_EQ(MaintenanceFile::Load(MaintenanceFile::kFileName, items, history), MaintenanceFile::LoadResult::Loaded);
  items.pop_front();
  ASSERT_TRUE(MaintenanceFile::Save(MaintenanceFile::kFileName, items, history));
  EXPECT_NE(ReadFileBytes(MaintenanceFile::kFileName).find("ItemCount = 1\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("maintenance.tyr.bad"));
  EXPECT_TRUE(m_ui.Messages().empty());
}

TEST_F(MaintenanceFileTest, AFailedSaveIsReported) {
  // Saving into a folder that does not exist fails with one message saying the file could not be
  // saved.
  EXPECT_FALSE(MaintenanceFile::Save("no-such-folder/maintenance.tyr", {}, {}));
  ASSERT_EQ(m_ui.Messages().size(), 1u);
  EXPECT_NE(m_ui.Messages()[0].text.find("could not be saved"), std::string::npos);
}

}  // namespace
