#pragma once
// A colour as the program stores and exchanges it: a 32-bit number laid out 0x00BBGGRR, red in
// the low byte. Its own type, so it never passes silently for a plain number, and above all never
// reaches QColor(uint), which reads 0xAARRGGBB and would swap red and blue. The windowed code
// converts with ColorRefToQColor/QColorToColorRef (app/ui/kit/ColorRefQt.h).

#include <cstdint>

class ColorRef {
public:
  // Black.
  constexpr ColorRef() = default;
  // The COLORREF number as it stands (0x00BBGGRR); the number is kept whole.
  constexpr explicit ColorRef(uint32_t dwValue) : m_dwValue(dwValue) {}

  static constexpr ColorRef FromRgb(uint8_t byRed, uint8_t byGreen, uint8_t byBlue) {
    return ColorRef(static_cast<uint32_t>(byRed) | static_cast<uint32_t>(byGreen) << 8 |
                    static_cast<uint32_t>(byBlue) << 16);
  }

  constexpr uint8_t Red() const { return static_cast<uint8_t>(m_dwValue & 0xFF); }
  constexpr uint8_t Green() const { return static_cast<uint8_t>(m_dwValue >> 8 & 0xFF); }
  constexpr uint8_t Blue() const { return static_cast<uint8_t>(m_dwValue >> 16 & 0xFF); }
  // The COLORREF number.
  constexpr uint32_t Value() const { return m_dwValue; }

  constexpr bool operator==(const ColorRef&) const = default;

private:
  uint32_t m_dwValue = 0;
};
