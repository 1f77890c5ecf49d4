/*
 * Builds the record of one performed service by copying an item's name, actions and intervals
 * together with its last service's time and mileage, and formats that record as a line of the
 * completed list.
 */
#include "tools/VMaintenanceInstance.h"

#include "platform/NumberText.h"
#include "tools/MaintenanceText.h"
#include "tools/VMaintenanceItem.h"

// The item is copied as it stands at the call, so RecordService must come first for m_tDone and
// m_dDoneMileage to be this service's.
VMaintenanceInstance::VMaintenanceInstance(const VMaintenanceItem& item)
    : m_strName(item.m_strName),
      m_actions(item.m_actions),
      m_tsInterval(item.m_tsInterval),
      m_dMileageInterval(item.m_dMileageInterval),
      m_tDone(item.m_tLast),
      m_dDoneMileage(item.m_dLastMileage) {}

// Integer division drops a partial month: 45 days (3888000 s) gives 1.
int VMaintenanceInstance::Months() const { return SaturateToInt(m_tsInterval / VMaintenanceItem::kMonthSeconds); }

std::string VMaintenanceInstance::LineText() const {
  std::string interval = std::to_string(Months()) + " Months";
  if (m_dMileageInterval > 0.5) interval += ", " + MaintenanceText::Miles(m_dMileageInterval, 0) + " Miles";
  return m_strName + "\t" + interval + "\t" + MaintenanceText::DateText(m_tDone) + "  " +
         MaintenanceText::Miles(m_dDoneMileage, 0) + " Miles";
}
