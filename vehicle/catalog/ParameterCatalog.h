#pragma once
// The built-in table of ready parameter definitions. The PID Sniffer defines a number it sees on
// the bus from its row; the shipped ParamData.xml holds one definition per row.

#include <cstddef>
#include <cstdint>

struct ParameterCatalogRow {
  const char* name;
  const char* abbreviation;
  const char* unit;
  const char* format;
  uint16_t pid;
  float gaugeMin;
  float gaugeMax;
  float lowRed;
  float lowYellow;
  float highYellow;
  float highRed;
};

inline constexpr size_t kParameterCatalogSize = 71;
extern const ParameterCatalogRow g_parameterCatalog[kParameterCatalogSize];

class VParameter;
// Fills a definition from a row; Metric-Unit, Offset and Multiplier keep a new definition's defaults.
void ApplyCatalogRow(const ParameterCatalogRow& row, VParameter& parameter);
// The row of number; nullptr when the table has none.
const ParameterCatalogRow* FindCatalogRow(uint16_t number);
