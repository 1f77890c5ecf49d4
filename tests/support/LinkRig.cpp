/*
 * Connects a data source to a BoxSimulator over Wi-Fi or a pseudo-terminal, delivers box bytes and
 * drains the source's send queue for link tests.
 */
#include "tests/support/LinkRig.h"

#include <gtest/gtest.h>

// ASSERT_TRUE leaves only this function on failure; callers must check for a fatal failure before
// going on.
void LinkRig::Connect(uint8_t mode, WifiHello hello) {
  if (mode == kModeWifi) {
    ASSERT_TRUE(box.ListenTcp());
    source.SetIpAddress("127.0.0.1");
    source.SetIpPort(box.Port());
  } else {
    ASSERT_TRUE(box.OpenPty());
    source.SetPortName(box.PortPath());
  }
  source.SetMode(mode);
  ASSERT_TRUE(source.IsOpen());
  if (mode == kModeWifi) {
    ASSERT_TRUE(box.WaitForConnection());
    // The source's hello "V\r\n" is waited for and cleared, so later checks of Received see only
    // what follows it.
    if (hello == WifiHello::kWaitAndClear) {
      ASSERT_TRUE(box.WaitForReceived("V\r\n"));
      box.ClearReceived();
    }
  }
}

void LinkRig::BoxSends(const std::string& bytes) {
  ASSERT_TRUE(box.Send(bytes));
  ASSERT_TRUE(box.WaitUntilDelivered());
}

// Calls SendQueuedByte until it returns false, which sends everything the source had queued.
void LinkRig::Drain() {
  while (source.SendQueuedByte()) {
  }
}
