#pragma once
// One service performed: a copy of its item's name, actions and intervals, with the time and the
// odometer reading of the service. User-interface thread only.

#include <cstdint>
#include <string>
#include <vector>

class VMaintenanceItem;

class VMaintenanceInstance {
public:
  VMaintenanceInstance() = default;
  // The record of the service just recorded on item: its name, actions and intervals, and its
  // last service's time and mileage.
  explicit VMaintenanceInstance(const VMaintenanceItem& item);

  // The interval in whole months.
  int Months() const;
  // The line of the completed list: the name, a tab, "%d Months, %.0f Miles" (just "%d Months"
  // when the mileage interval is not above 0.5), a tab, the date and "  %.0f Miles" of the
  // mileage at the service.
  std::string LineText() const;

  std::string m_strName;               // the item's name
  std::vector<std::string> m_actions;  // the item's actions at the time of the service
  int64_t m_tsInterval = 0;            // the item's time interval, seconds
  double m_dMileageInterval = 0.0;     // the item's mileage interval
  int64_t m_tDone = 0;                 // when the service was performed
  double m_dDoneMileage = 0.0;         // odometer miles at the service
};
