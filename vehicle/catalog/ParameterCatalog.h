#pragma once
// The built-in table of ready parameter definitions. The PID Sniffer defines a number it sees on
// the bus from its row; the shipped ParamData.xml holds one definition per row.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

// The metric unit label of the value store's metric value for an English unit of the table
// ("MPH" gives "KPH", "F" gives "C"); a unit that is the same in both systems gives itself.
std::string MetricUnitFor(std::string_view englishUnit);
// A new definition made from a row, labelled with the metric unit of its English unit; Offset 0
// and Multiplier 1.
std::unique_ptr<VParameter> MakeCatalogDefinition(const ParameterCatalogRow& row);
