#pragma once
// The binary stream of the serial box (QX200), built from its messages for the tests (and the
// checksums of the demonstration drive's J1708 lines), and the frames the program sends it.
//
// The box sends each J1708 message (MID, data bytes, checksum) followed by a run of 0xFF bytes; the
// program takes a message once the first byte after its run arrives. Framed() and Stream() give
// the bytes to hand to BoxSimulator::Send (or the framing directly).
//
// The program sends the box one J1708 message as "SEND", the count, the message bytes and their
// byte sum; ParseReceived() picks those frames out of what the box received.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SerialBoxStream {
public:
  using Bytes = std::vector<uint8_t>;

  // MID and data bytes followed by the checksum that makes the byte sum 0.
  static Bytes Message(const Bytes& midAndData);
  // The same with a checksum one off.
  static Bytes BadChecksum(const Bytes& midAndData);
  // The box's own status message: 0xC4, the good J1708 packets and the J1708 errors (32 bits
  // each, least significant byte first), the engine-side failure byte, then a checksum.
  static Bytes BoxStatus(uint32_t good, uint32_t errors, uint8_t engineFailure);

  // The bytes followed by a run of `run` 0xFF bytes.
  static std::string Framed(const Bytes& message, size_t run = 4);
  // Each message followed by its run.
  static std::string Stream(const std::vector<Bytes>& messages, size_t run = 4);
  static std::string AsText(const Bytes& bytes);

  // One "SEND" frame received from the program.
  struct SendFrame {
    Bytes message;
    uint8_t sum = 0;
    bool operator==(const SendFrame&) const = default;
  };
  struct Received {
    std::vector<SendFrame> frames;
    std::string other;  // every byte outside the frames, in order
  };
  // Splits what the box received into whole "SEND" frames and the other bytes. A "SEND" whose
  // frame is cut short counts as other bytes.
  static Received ParseReceived(std::string_view received);
};
