// The address a user types for the Wi-Fi box, checked before it is used.

#include "platform/NetworkAddress.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(NetworkAddress, AddressesAndNamesAreToldFromTypingMistakes) {
  struct Case {
    std::string text;
    bool address;
    bool name;
  };
  const Case cases[] = {
      {"169.254.0.2", true, false},
      {"0.0.0.0", true, false},
      {"255.255.255.255", true, false},
      {"qub", false, true},
      {"qub-250.fleet.example", false, true},
      {"qub.local.", false, true},
      {"3com", false, true},
      {"256.1.1.1", false, false},     // a number beyond a byte
      {"169.254.0", false, false},     // three numbers: neither address nor name
      {"1.2.3.4.5", false, false},     //
      {"0169.254.0.2", false, false},  // four digits in one part
      {"169..0.2", false, false},
      {"", false, false},
      {" qub", false, false},  // blanks are trimmed by the field, not here
      {"qub box", false, false},
      {"-qub", false, false},
      {"qub-.local", false, false},
      {"qub_250", false, false},
      {"169.254.0.2:51966", false, false},
      {"http://qub", false, false},
      {std::string(64, 'a'), false, false},
      {std::string(63, 'a') + ".local", false, true},
      {std::string(250, 'a'), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NetworkAddress::IsDottedAddress(c.text), c.address);
    EXPECT_EQ(NetworkAddress::IsHostName(c.text), c.name);
    EXPECT_EQ(NetworkAddress::IsAddressOrHostName(c.text), c.address || c.name);
  }
}

}  // namespace
