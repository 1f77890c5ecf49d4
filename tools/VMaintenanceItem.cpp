/*
 * Derives an item's next due time and mileage from its last service, records services, grades
 * urgency into a status colour and formats the list columns. RecordService stores the last service
 * and then reruns ComputeDue; StatusColor and DueText read the due values that ComputeDue leaves.
 */
#include "tools/VMaintenanceItem.h"

#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "tools/MaintenanceText.h"

namespace {

// Adds with overflow detection; an overflowing sum sticks at the int64 limit in b's direction
// instead of wrapping, so a far-off due time or band stays ordered correctly against now.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

void VMaintenanceItem::ComputeDue() {
  int64_t interval = m_tsInterval;
  // Example: 18 months is 46656000 s; divided by 31104000 that gives 1, so the interval becomes
  // 31536000 s, 365 days.
  if (interval >= kTwelveMonthSeconds) interval = interval / kTwelveMonthSeconds * kYearSeconds;
  m_tDue = SaturatingAdd(m_tLast, interval);
  const double dueMileage = m_dLastMileage + m_dMileageInterval;
  // A non-finite sum, from an infinite or NaN input, falls back to the last mileage.
  m_dDueMileage = std::isfinite(dueMileage) ? dueMileage : m_dLastMileage;
}

void VMaintenanceItem::RecordService(int64_t when, double miles) {
  m_tLast = when;
  m_dLastMileage = miles;
  ++m_nInstanceCount;
  ComputeDue();
}

uint32_t VMaintenanceItem::StatusColor(int64_t now, std::optional<double> totalMiles) const {
  // Example: a 360-day interval gives 72 steps of 5 days and so a 72-day band; an interval under 5
  // days has no time band.
  const int64_t timeBand = m_tsInterval / kBandStepSeconds * kDaySeconds;
  const double mileageBand = m_dMileageInterval / 5.0;
  const bool byMiles = !m_bTimeOnly && totalMiles.has_value();
  // Red is tested first, so a value past the outer band is never reported as yellow.
  if (now > SaturatingAdd(m_tDue, timeBand) || (byMiles && *totalMiles > m_dDueMileage + mileageBand)) return kRed;
  if (now > SaturatingAdd(m_tDue, -timeBand) || (byMiles && *totalMiles > m_dDueMileage - mileageBand)) return kYellow;
  return kGreen;
}

int VMaintenanceItem::Months() const { return SaturateToInt(m_tsInterval / kMonthSeconds); }

std::string VMaintenanceItem::IntervalText() const {
  const std::string months = std::to_string(Months()) + " Months";
  if (m_bTimeOnly) return months + " " + m_strDescription;
  return months + ", " + MaintenanceText::Miles(m_dMileageInterval, 0) + " Miles";
}

std::string VMaintenanceItem::DueText() const {
  const std::string date = MaintenanceText::DateText(m_tDue);
  if (m_bTimeOnly) return date;
  return date + "  " + MaintenanceText::Miles(m_dDueMileage, 0) + " Miles";
}
