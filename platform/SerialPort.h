#pragma once
// A serial port of the box: a character device opened exclusively, in raw mode, 9600 baud, eight
// data bits, no parity, one stop bit, no flow control. Reads never wait; they take what the driver
// has buffered.

#include <cstddef>
#include <cstdint>
#include <string>

class SerialPort {
public:
  SerialPort() = default;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;
  // Moving hands the open descriptor over; the source is left closed.
  SerialPort(SerialPort&& other) noexcept;
  SerialPort& operator=(SerialPort&& other) noexcept;
  ~SerialPort();

  // The device path for a port setting: "COMn" (any case, n from 1) is "/dev/ttyS(n-1)"; anything
  // else is taken as the path itself.
  static std::string DevicePathFor(const std::string& portName);

  // Why an open failed.
  enum class OpenError {
    None,
    Missing,    // nothing at the path, or no device behind it (ENOENT, ENODEV, ENXIO)
    Denied,     // this user may not open it (EACCES, EPERM)
    Busy,       // another program holds it exclusively (EBUSY)
    NotSerial,  // not a character device that takes terminal settings
    Settings,   // a serial device that does not take the line settings
    Other,      // any other error of the open; its errno is given
  };
  struct OpenFailure {
    OpenError error = OpenError::None;
    int nErrno = 0;  // the errno behind it, where there is one
  };

  // Opens the device at the path (closing any earlier one first). Fails, leaving the port closed,
  // when the path is not a character device, is held exclusively by another program (also for
  // the superuser, whom the kernel would let in), or does not take the line settings; pWhy (if
  // given) then says why. DTR is raised where the device has it.
  bool Open(const std::string& path, OpenFailure* pWhy = nullptr);
  // Whether the device at the path opens as Open opens it, without keeping it: opened, held and
  // set as Open does, then its line settings put back as they were and closed, DTR untouched. A
  // program that shares the port (one that holds it without the exclusive hold) keeps its settings.
  static bool Try(const std::string& path, OpenFailure* pWhy = nullptr);
  // Gives up the exclusive hold and closes the device. Harmless when closed.
  void Close();
  bool IsOpen() const { return m_fd >= 0; }
  // Whether the port is open on the device that the path leads to (under any of its names).
  bool IsOpenOn(const std::string& path) const;

  // Copies up to `capacity` buffered bytes. Returns their count, 0 when nothing is buffered, or -1
  // when the port is closed, hung up (the device went away) or failed.
  long Read(uint8_t* buffer, size_t capacity);
  // Writes what the driver takes at once. Returns the count written (0 when its buffer is full), or
  // -1 when the port is closed or failed.
  long Write(const uint8_t* bytes, size_t count);

private:
  // Open, or, with bTrial, Try on this (closed) port.
  bool OpenDevice(const std::string& path, OpenFailure* pWhy, bool bTrial);

  int m_fd = -1;
};
