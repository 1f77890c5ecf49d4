#pragma once
// One scheduled service item (an oil change every 12 months or 12,000 miles, a yearly
// inspection): its name and service actions, a time interval and a mileage interval, the time
// and odometer reading of the last service, and when and at which reading the next one is due.
// Times are seconds since 1970 (UTC); the odometer is the shell's total distance in miles, which
// the caller passes in. User-interface thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VMaintenanceItem {
public:
  // An interval is a whole number of 30-day months.
  static constexpr int64_t kMonthSeconds = 30 * 24 * 3600;
  // From 12 months on, each whole 360 days of an interval count as a calendar year of 365 days.
  static constexpr int64_t kTwelveMonthSeconds = 12 * kMonthSeconds;
  static constexpr int64_t kYearSeconds = 365 * 24 * 3600;
  // The urgency band around the due time: a whole day for each 5 days of the interval.
  static constexpr int64_t kBandStepSeconds = 5 * 24 * 3600;
  static constexpr int64_t kDaySeconds = 24 * 3600;
  // Status colours, COLORREF (0x00BBGGRR).
  static constexpr uint32_t kRed = 0x0000FF;
  static constexpr uint32_t kYellow = 0x00FFFF;
  static constexpr uint32_t kGreen = 0x00BF00;

  // The interval of a number of months, computed in 64 bits.
  static int64_t MonthsToSeconds(int64_t months) { return months * kMonthSeconds; }

  // The due rule: m_tDue and m_dDueMileage from the last service and the intervals. An interval
  // of 12 months or more counts its whole 360-day periods as 365 days each and drops the rest, so
  // 12 and 18 months are both due after 365 days, 24 months after 730 and 11 months after 330.
  void ComputeDue();
  // A service at when with the odometer at miles: the last service, one more instance, the due rule.
  void RecordService(int64_t when, double miles);
  // Red when now is more than a fifth of the interval (in whole days) past the due time, or,
  // unless the item is time-only, the odometer more than a fifth of the mileage interval past the
  // due mileage; otherwise yellow within those bands before the due time or mileage; else green.
  // An odometer never read (none) judges no item by its miles.
  uint32_t StatusColor(int64_t now, std::optional<double> totalMiles) const;
  // The interval in whole months.
  int Months() const;

  // The middle column of the scheduled list: "%d Months " and the description for a time-only
  // item, else "%d Months, %.0f Miles".
  std::string IntervalText() const;
  // After the DUE box: the due date, and for an item that is not time-only two blanks and
  // "%.0f Miles" of the due mileage.
  std::string DueText() const;

  std::string m_strName;               // the item's name
  std::vector<std::string> m_actions;  // service actions, one line each
  int64_t m_tsInterval = 0;            // seconds between services, whole months
  double m_dMileageInterval = 0.0;     // miles between services; 0 for a time-only item
  int64_t m_tDue = 0;                  // when the next service is due
  double m_dDueMileage = 0.0;          // odometer miles at which it is due
  int64_t m_tLast = 0;                 // when the item was last performed
  double m_dLastMileage = 0.0;         // odometer miles then
  int m_nInstanceCount = 0;            // services recorded for the item
  bool m_bTimeOnly = false;            // due by time only
  std::string m_strDescription;        // a time-only item's short description
};
