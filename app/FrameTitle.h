#pragma once
// The main window's title: "Tyrna", then what the driver must see at a glance that the link
// delivers no data ("No Data: " and the link's status text), then where the data logger logs:
//   "Tyrna", "Tyrna - No Data: PC Port Failure", "Tyrna - Logging trip.txt",
//   "Tyrna - No Data: PC Port Failure - Logging trip.txt".
// No state; any thread.

#include <string>

class FrameTitle {
public:
  // noData: empty while the link delivers, else its status text (LinkWatch). logFile: empty
  // while the data logger is off, else the file it logs into.
  static std::string Of(const std::string& noData, const std::string& logFile);
};
