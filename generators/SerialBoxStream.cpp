/*
 * Builds the byte streams the serial box sends and picks the program's SEND frames back out of
 * what it received. Message sets the checksum, BadChecksum and BoxStatus build on it, and Framed
 * and Stream append the 0xFF runs.
 */
#include "generators/SerialBoxStream.h"

namespace {

// The cast keeps the sum modulo 256: 0x80 + 0x90 gives 0x10.
uint8_t Sum(const SerialBoxStream::Bytes& bytes) {
  unsigned sum = 0;
  for (const uint8_t b : bytes) sum += b;
  return static_cast<uint8_t>(sum);
}

}  // namespace

SerialBoxStream::Bytes SerialBoxStream::Message(const Bytes& midAndData) {
  Bytes bytes = midAndData;
  // With a byte sum of 0x10 the checksum is 0xF0, so the total is 0x100 and wraps to 0. A sum of 0
  // gives 0x100, which casts to 0.
  bytes.push_back(static_cast<uint8_t>(0x100 - Sum(midAndData)));
  return bytes;
}

SerialBoxStream::Bytes SerialBoxStream::BadChecksum(const Bytes& midAndData) {
  Bytes bytes = Message(midAndData);
  // 0xFF wraps to 0x00, which is still one off modulo 256.
  ++bytes.back();
  return bytes;
}

SerialBoxStream::Bytes SerialBoxStream::BoxStatus(uint32_t good, uint32_t errors, uint8_t engineFailure) {
  Bytes bytes{0xC4};
  // 0x01020304 is pushed as 04 03 02 01.
  for (const uint32_t v : {good, errors})
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(v >> shift));
  bytes.push_back(engineFailure);
  return Message(bytes);
}

std::string SerialBoxStream::AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string SerialBoxStream::Framed(const Bytes& message, size_t run) {
  return AsText(message) + std::string(run, '\xFF');
}

std::string SerialBoxStream::Stream(const std::vector<Bytes>& messages, size_t run) {
  std::string stream;
  for (const Bytes& m : messages) stream += Framed(m, run);
  return stream;
}

SerialBoxStream::Received SerialBoxStream::ParseReceived(std::string_view received) {
  Received result;
  size_t at = 0;
  while (at < received.size()) {
    if (received.substr(at, 4) == "SEND" && at + 5 < received.size()) {
      const size_t count = static_cast<uint8_t>(received[at + 4]);
      // A frame is count + 6 bytes, and this check makes sure the sum byte is there.
      if (at + 5 + count < received.size()) {
        SendFrame frame;
        for (size_t i = 0; i < count; ++i) frame.message.push_back(static_cast<uint8_t>(received[at + 5 + i]));
        frame.sum = static_cast<uint8_t>(received[at + 5 + count]);
        result.frames.push_back(frame);
        at += count + 6;
        continue;
      }
    }
    // A byte that does not start a whole frame is kept as other, and scanning goes on from the
    // next byte.
    result.other += received[at++];
  }
  return result;
}
