#pragma once
// A data source with recording decoders and a simulated box. It leaves the link settings alone:
// give the test a LinkGlobals as well.

#include <cstdint>
#include <string>

#include "tests/support/BoxSimulator.h"
#include "tests/support/RecordingVehicleObjects.h"
#include "vehicle/link/J1708DataSource.h"

struct LinkRig {
  // What Connect does with the hello a Wi-Fi data source sends when it connects.
  enum class WifiHello {
    kLeave,         // left in what the box received
    kWaitAndClear,  // waited for, then cleared from what the box received
  };

  // The box on the link of the mode, and the data source opened on it.
  void Connect(uint8_t mode, WifiHello hello = WifiHello::kLeave);
  // Sends bytes and makes sure the next poll reads them.
  void BoxSends(const std::string& bytes);
  // Sends every queued byte now, as the writer thread would over time.
  void Drain();

  RecordingVehicleObjects vehicle;  // before the source, which takes the recorders over
  J1708DataSource source;
  BoxSimulator box;
};
