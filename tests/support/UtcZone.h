#pragma once
// Local time as UTC for the life of the object, so that a time stamp or a date has known fields.
// The TZ the process had is put back at the end.

#include <optional>
#include <string>

class UtcZone {
public:
  UtcZone();
  ~UtcZone();
  UtcZone(const UtcZone&) = delete;
  UtcZone& operator=(const UtcZone&) = delete;

private:
  std::optional<std::string> m_previous;
};
