#pragma once
// maintenance.tyr: the scheduled items and the completed services, as text lines ended by CR LF.
//
//   TYR PC Maintenance file v1.0
//   (empty)
//   ItemCount = 1
//   HistoryCount = 1
//   (empty)
//   Name: Oil                       one block per item
//   ServiceItems: 2                 the number of action lines, then the lines
//   Drain
//   Filter
//   TimeOnly: 0
//   (the description; empty for an item that is not time-only)
//   MonthInterval: 12
//   MileageInterval: 12000.0
//   DueTime: 03/15/2026
//   DueMileage: 62000.0
//   LastInstanceTime: 03/15/2025
//   LastInstanceMileage: 50000.0
//   InstanceCount: 1
//   (empty)
//   Name: Oil                       one block per completed service
//   TimeInterval: 12
//   MileageInterval: 12000.0
//   DoneTime: 03/15/2025
//   DoneMileage: 50000.0
//   ServiceItems: 2
//   Drain
//   Filter
//   (empty)
//
// Reading keeps only the bytes 16 to 127 of each line (so CR, tabs and every byte of 128 and
// above go) and takes each value from after the first ':' (or '=' for the counts), whatever the
// label before it; one blank after the ':' and one before it are not part of the texts. A block
// without its TimeOnly and description lines is read too. Dates are read as local noon of their
// day, and the due values are taken as written.
//
// A file that has another first line, a line without its ':' or '=', a count or month number
// below 0, a date that cannot be read, or fewer lines than its counts announce is damaged:
// nothing of it is taken, it is moved aside as maintenance.tyr.bad (or the next free name) and
// the user is told, so no save ever writes empty lists over it. One that cannot be read (its
// permissions, a folder in its place, larger than any real one) is left as it is and no save
// writes over it.

#include <list>
#include <memory>
#include <string>
#include <string_view>

#include "tools/VMaintenanceInstance.h"
#include "tools/VMaintenanceItem.h"

using MaintenanceItemList = std::list<std::unique_ptr<VMaintenanceItem>>;
using MaintenanceHistory = std::list<std::unique_ptr<VMaintenanceInstance>>;

class MaintenanceFile {
public:
  static constexpr const char* kFileName = "maintenance.tyr";
  static constexpr const char* kFirstLine = "TYR PC Maintenance file v1.0";

  enum class LoadResult {
    NoFile,   // nothing of that name: both lists empty, the file is made by the next save
    Loaded,   // the lists hold what the file holds
    Damaged,  // both lists empty; the file damaged or unreadable, dealt with as FileLoad does, and the user told
  };

  // Fills items and history (emptied first) from bytes; false, with both empty, when the bytes
  // are damaged.
  static bool Parse(std::string_view bytes, MaintenanceItemList& items, MaintenanceHistory& history);
  // The file's bytes for the two lists, in their order; a CR or LF inside a text is dropped, so
  // each text stays on its line.
  static std::string Format(const MaintenanceItemList& items, const MaintenanceHistory& history);

  // Reads path into the lists. A damaged file is moved aside as "<path>.bad" and the user is
  // told; when it cannot be moved, or cannot be read at all, it stays as it is, kept from every
  // save (KeptFiles), and the user is told that too.
  static LoadResult Load(const std::string& path, MaintenanceItemList& items, MaintenanceHistory& history);
  // Writes the lists to path in one step (the old file or the new one is there, never a part).
  // A failure (also the refusal of a file kept as it is) is reported to the user; false then.
  static bool Save(const std::string& path, const MaintenanceItemList& items, const MaintenanceHistory& history);
};
