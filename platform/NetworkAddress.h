#pragma once
// What a user may type as the network address of the Wi-Fi box: a dotted IPv4 address or a host
// name, and the range of its TCP port. Checked before the text is stored or looked up.

#include <cstdint>
#include <string_view>

class NetworkAddress {
public:
  // TCP ports are 1 to this.
  static constexpr int64_t kLargestPort = 65535;
  // Four decimal numbers from 0 to 255 separated by dots ("169.254.0.2").
  static bool IsDottedAddress(std::string_view text);
  // Labels of letters, digits and hyphens separated by dots, each 1 to 63 characters long and
  // neither beginning nor ending with a hyphen, at most 253 characters in all; a final dot is
  // allowed. A name made only of numbers and dots is not a name: it is an address or nothing.
  static bool IsHostName(std::string_view text);
  static bool IsAddressOrHostName(std::string_view text) { return IsDottedAddress(text) || IsHostName(text); }
};
