/*
 * Holds the table of ready definitions and turns one of its rows into a catalogue definition.
 * FindCatalogRow scans the table by parameter number. MakeCatalogDefinition copies a row's texts,
 * number and six gauge values into a new VParameter through ApplyCatalogRow, then derives the
 * metric unit from the English unit with MetricUnitFor. The rows run in ascending parameter number
 * and no number repeats, so a lookup can match at most one row. Abbreviations do repeat, such as
 * "SPEED" for 7 and 84 and "RMPG" for 9 and 502, so only the number identifies a row.
 */
#include "vehicle/catalog/ParameterCatalog.h"

#include <utility>

#include "vehicle/catalog/VParameter.h"

// Ready definitions for the parameter numbers the program knows, in table order.
const ParameterCatalogRow g_parameterCatalog[kParameterCatalogSize] = {
    {"ABS Road Speed", "SPEED", "MPH", "%.0f", 7, 0.0f, 90.0f, 0.0f, 0.0f, 70.0f, 80.0f},
    {"ABS Battery Volts", "VOLTS", "VDC", "%.1f", 8, 11.5f, 16.0f, 11.8f, 12.2f, 14.8f, 15.5f},
    {"Rolling MPG", "RMPG", "MPG", "%.1f", 9, 0.0f, 20.0f, 0.0f, 0.0f, 1000.0f, 1000.0f},
    {"Acceleration", "ACCEL", "MPHS", "%.1f", 10, 0.0f, 20.0f, 0.0f, 0.0f, 99.9f, 99.9f},
    {"Peak Braking", "BRAKE", "MPHS", "%.1f", 11, 0.0f, 20.0f, 0.0f, 0.0f, 99.9f, 99.9f},
    {"Peak Acceleration", "PKACL", "MPHS", "%.1f", 12, 0.0f, 20.0f, 0.0f, 0.0f, 99.9f, 99.9f},
    {"Transmission Mode", "TMODE", "", "%.0f", 13, 0.0f, 2.0f, 0.5f, 1.5f, 2.5f, 3.5f},
    {"Oil Reservoir Level", "OILRS", "%", "%.0f", 17, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Warning Lamps Status", "LAMPS", "", "%.0f", 44, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Inlet Air Heater Status", "INLET", "", "%.0f", 45, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Wet Tank Pressure", "WET", "PSI", "%.0f", 46, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Trans Retarder Status", "RETRD", "", "%.0f", 47, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Barometric Pressure - HR", "BARO", "KPa", "%.1f", 48, 0.0f, 153.0f, 0.0f, 0.0f, 153.0f, 153.0f},
    {"ABS Status", "ABS", "", "%.0f", 49, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Brake Switch Status", "BRAKE", "", "%.0f", 65, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Torque Limit Factor", "TLF", "%", "%.0f", 68, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Park Brake Switch", "PARK", "", "%.0f", 70, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Road Speed", "SPEED", "MPH", "%.0f", 84, 0.0f, 90.0f, 0.0f, 0.0f, 70.0f, 80.0f},
    {"Cruise Status", "CSTAT", "", "%.0f", 85, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Cruise Set Speed", "CSPD", "MPH", "%.0f", 86, 0.0f, 90.0f, 0.0f, 0.0f, 70.0f, 80.0f},
    {"Accelerator Position", "ACCEL", "%", "%.0f", 91, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Engine Load", "LOAD", "%", "%.0f", 92, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Output Torque", "TORQ", "FTLB", "%.0f", 93, 0.0f, 2200.0f, 0.0f, 0.0f, 2200.0f, 2200.0f},
    {"Oil Pressure", "OIL", "PSI", "%.0f", 100, 0.0f, 100.0f, 10.0f, 20.0f, 100.0f, 100.0f},
    {"Turbo Boost Pressure", "TURBO", "PSI", "%.1f", 102, 0.0f, 50.0f, 0.0f, 0.0f, 40.0f, 45.0f},
    {"Turbo Speed", "TSPD", "RPM", "%.0f", 103, 0.0f, 128000.0f, 0.0f, 0.0f, 128000.0f, 128000.0f},
    {"Intake Manifold Temp", "MFOLD", "F", "%.0f", 105, 0.0f, 250.0f, 0.0f, 0.0f, 150.0f, 180.0f},
    {"Air Inlet Pressure", "INLET", "PSI", "%.1f", 106, 0.0f, 64.0f, 0.0f, 0.0f, 64.0f, 64.0f},
    {"Barometric Pressure", "BARO", "PSI", "%.1f", 108, 0.0f, 16.0f, 0.0f, 0.0f, 16.0f, 16.0f},
    {"Engine Coolant Temp", "TEMP", "F", "%.0f", 110, 140.0f, 260.0f, 0.0f, 0.0f, 215.0f, 225.0f},
    {"Coolant Level", "CLVL", "%", "%.0f", 111, 0.0f, 100.0f, 5.0f, 20.0f, 100.0f, 100.0f},
    {"Retarder Status", "RETRD", "", "%.0f", 121, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Retarder Percent", "RETRD", "%", "%.0f", 122, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"ATC Status", "ATC", "", "%.0f", 151, 0.0f, 65535.0f, 0.0f, 0.0f, 65535.0f, 65535.0f},
    {"Gear Selected", "SEL", "", "%.0f", 162, 0.0f, 65535.0f, 0.0f, 0.0f, 65535.0f, 65535.0f},
    {"Gear Attained", "ATT", "", "%.0f", 163, 0.0f, 65535.0f, 0.0f, 0.0f, 65535.0f, 65535.0f},
    {"Fuel Injection Pressure", "INJPR", "MPa", "%.1f", 164, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Battery Volts", "VOLTS", "VDC", "%.1f", 168, 11.5f, 16.0f, 11.8f, 12.2f, 14.8f, 15.5f},
    {"Ambient Temperature", "AMBNT", "F", "%.0f", 171, 0.0f, 120.0f, 0.0f, 0.0f, 120.0f, 120.0f},
    {"Air Inlet Temperature", "INLET", "F", "%.0f", 172, 0.0f, 250.0f, 0.0f, 0.0f, 150.0f, 180.0f},
    {"Fuel Temperature", "FTEMP", "F", "%.0f", 174, 60.0f, 200.0f, 0.0f, 0.0f, 200.0f, 200.0f},
    {"Oil Temperature", "OIL", "F", "%.0f", 175, 0.0f, 300.0f, 0.0f, 0.0f, 300.0f, 300.0f},
    {"Transmission Temperature", "TRANS", "F", "%.0f", 177, 80.0f, 300.0f, 0.0f, 0.0f, 250.0f, 280.0f},
    {"Fuel Rate", "FRATE", "GPH", "%.1f", 183, 0.0f, 15.0f, 0.0f, 0.0f, 15.0f, 15.0f},
    {"Instantaneous MPG", "IMPG", "MPG", "%.1f", 184, 0.0f, 20.0f, 0.0f, 0.0f, 1000.0f, 1000.0f},
    {"Engine Speed", "TACH", "RPM", "%.0f", 190, 0.0f, 3000.0f, 0.0f, 0.0f, 2400.0f, 2600.0f},
    {"Trans Output Speed", "TSPD", "RPM", "%.0f", 191, 0.0f, 5000.0f, 0.0f, 0.0f, 5000.0f, 5000.0f},
    {"Engine Idle Hours", "IDLEH", "Hrs", "%.1f", 235, 0.0f, 1000000.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f},
    {"Engine Idle Fuel", "IDLEG", "Gal", "%.1f", 236, 0.0f, 1000000.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f},
    {"Total Miles", "MLS", "Mi", "%.1f", 245, 0.0f, 999999.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f},
    {"Engine Hours", "HOURS", "Hrs", "%.1f", 247, 0.0f, 1000000.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f},
    {"Total Fuel", "FUEL", "Gal", "%.1f", 250, 0.0f, 1000000.0f, 0.0f, 0.0f, 1000000.0f, 1000000.0f},
    {"Turbo Inlet Temperature", "TBOIN", "F", "%.0f", 351, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"Relative Humidity", "HUMID", "%", "%.0f", 354, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Turbo Outlet Temperature", "TBOUT", "F", "%.0f", 404, 0.0f, 1000.0f, 0.0f, 0.0f, 1000.0f, 1000.0f},
    {"EGR Differential Pressure", "EGRDP", "kPa", "%.0f", 411, 0.0f, 255.0f, 0.0f, 0.0f, 255.0f, 255.0f},
    {"EGR Temperature", "EGR", "F", "%.0f", 412, 0.0f, 8192.0f, 0.0f, 0.0f, 8192.0f, 8192.0f},
    {"Turbo Boost - High Range", "TURBO", "PSI", "%.1f", 439, 0.0f, 60.0f, 0.0f, 0.0f, 60.0f, 60.0f},
    {"PressurePro Warning", "TWARN", "", "%.0f", 501, 0.0f, 3.0f, 0.0f, 0.05f, 1.5f, 2.5f},
    {"Recent MPG", "RMPG", "MPG", "%.1f", 502, 0.0f, 20.0f, 0.0f, 0.0f, 1000.0f, 1000.0f},
    {"Max Coolant Temp", "MxTMP", "DEG", "%.0f", 503, 140.0f, 260.0f, 0.0f, 0.0f, 215.0f, 225.0f},
    {"Max Trans Temp", "MxTRN", "DEG", "%.0f", 504, 80.0f, 300.0f, 0.0f, 0.0f, 250.0f, 280.0f},
    {"Max Oil Temp", "MxOIL", "DEG", "%.0f", 505, 0.0f, 300.0f, 0.0f, 0.0f, 300.0f, 300.0f},
    {"Max Manifold Temp", "MxMAN", "DEG", "%.0f", 506, 0.0f, 250.0f, 0.0f, 0.0f, 150.0f, 180.0f},
    {"Max RPMs", "MxRPM", "RPM", "%.0f", 507, 0.0f, 3000.0f, 0.0f, 0.0f, 2400.0f, 2600.0f},
    {"Max Speed", "MxSPD", "MPH", "%.0f", 508, 0.0f, 90.0f, 0.0f, 0.0f, 70.0f, 80.0f},
    {"Horsepower", "POWER", "HP", "%.0f", 509, 0.0f, 750.0f, 0.0f, 0.0f, 750.0f, 750.0f},
    {"Torque", "TORQ", "FTLB", "%.0f", 510, 0.0f, 2200.0f, 0.0f, 0.0f, 2200.0f, 2200.0f},
    {"Fan Drive", "FAN", "%", "%.0f", 975, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Urea Level", "SCR", "%", "%.0f", 1761, 0.0f, 100.0f, 0.0f, 0.0f, 100.0f, 100.0f},
    {"Urea Temp", "UTEMP", "DEG", "%.0f", 3031, -40.0f, 250.0f, 0.0f, 40.0f, 200.0f, 240.0f},
};

#include "vehicle/catalog/VParameter.h"

// Assigns these eleven fields and nothing else. A definition's offset, multiplier and metric unit
// keep their values, so applying a row to an existing definition keeps its corrections.
void ApplyCatalogRow(const ParameterCatalogRow& row, VParameter& parameter) {
  parameter.m_strName = row.name;
  parameter.m_strAbbreviation = row.abbreviation;
  parameter.m_strUnit = row.unit;
  parameter.m_strFormat = row.format;
  // The number is copied as well, so applying a row to a definition of another number renumbers
  // that definition.
  parameter.m_wPid = row.pid;
  // Gauge values are copied as the row gives them, with no check of their range or order.
  parameter.m_fGaugeMin = row.gaugeMin;
  parameter.m_fGaugeMax = row.gaugeMax;
  parameter.m_fLowRed = row.lowRed;
  parameter.m_fLowYellow = row.lowYellow;
  parameter.m_fHighYellow = row.highYellow;
  parameter.m_fHighRed = row.highRed;
}

// Linear scan of the whole table. For example, 245 returns the "Total Miles" row, while 244 has no
// row and gives nullptr.
const ParameterCatalogRow* FindCatalogRow(uint16_t number) {
  for (const ParameterCatalogRow& row : g_parameterCatalog)
    if (row.pid == number) return &row;
  return nullptr;
}

// Matches the English unit exactly and case-sensitively. An unknown unit comes back unchanged, so
// "RPM", "%", "VDC", "KPa" and an empty unit read the same in both systems.
std::string MetricUnitFor(std::string_view englishUnit) {
  // Every entry is compared, so the order does not matter. "F" and "DEG" both map to "C". Because
  // whole strings are compared, "F" never matches "FTLB" or "Mi".
  static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"MPH", "KPH"}, {"MPG", "KPL"}, {"MPHS", "KPHS"}, {"PSI", "KPA"}, {"FTLB", "NM"}, {"F", "C"},
      {"DEG", "C"},   {"GPH", "LPH"}, {"Gal", "L"},     {"Mi", "KM"},   {"HP", "KW"},
  };
  // The first exact match wins. For example, "MPH" gives "KPH", while "mph" finds no entry.
  for (const auto& [english, metric] : kUnits)
    if (english == englishUnit) return std::string(metric);
  // Example: the "MPa" of fuel injection pressure has no entry and comes back as "MPa".
  return std::string(englishUnit);
}

// Builds a definition from VParameter's defaults, then overlays the row.
std::unique_ptr<VParameter> MakeCatalogDefinition(const ParameterCatalogRow& row) {
  auto parameter = std::make_unique<VParameter>();
  ApplyCatalogRow(row, *parameter);
  // This step must follow ApplyCatalogRow, because it reads the unit that call has just copied.
  parameter->m_strMetricUnit = MetricUnitFor(parameter->m_strUnit);
  // The caller owns the new definition; nothing here keeps a pointer to it.
  return parameter;
}
