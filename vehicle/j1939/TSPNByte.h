#pragma once
// A decoder of one byte of a J1939 frame, scaled into English and metric values.
// J1939 ranges of a byte: 0-250 valid, 251-253 indicators and 255 not available (nothing
// changes), 254 error (the number has no value until the next valid report; the values stay).

#include "vehicle/j1939/TSPNDatum.h"

// How a field's raw value reads: a value, an error (the controller says it has none), or nothing
// said at all.
enum class FieldState { Value, Error, NotAvailable };

class TSPNByte : public TSPNDatum {
public:
  TSPNByte(uint8_t start, float englishScale, float englishOffset, float metricScale, float metricOffset);

  void Parse(const uint8_t* data) override;
  void Update() override;

  // The J1939 reading of a one-byte field.
  static FieldState ClassifyByte(uint32_t v);

  uint8_t m_byStart;
  float m_fEnglishScale;
  float m_fEnglishOffset;
  float m_fMetricScale;
  float m_fMetricOffset;

protected:
  // A value is stored and updated, an error withdraws the value, NotAvailable changes nothing.
  void Accept(FieldState state, uint32_t raw);
};
