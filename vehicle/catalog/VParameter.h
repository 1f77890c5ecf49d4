#pragma once
// One parameter definition of the catalogue: how a parameter number is named, shown, ranged and
// corrected. It holds no value; it asks the value store and applies its offset and multiplier.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/SaveError.h"

inline constexpr const char* kParamFileName = "ParamData.xml";

class VParameter {
public:
  VParameter();
  // A copy has the same fields (the catalogue's snapshot keeps definitions so).
  VParameter(const VParameter&) = default;
  VParameter& operator=(const VParameter&) = default;
  virtual ~VParameter();

  // (stored English value + Offset) x Multiplier, in single precision.
  virtual float GetValue() const;
  // (stored metric value + Offset) x Multiplier.
  virtual float GetMetricValue() const;
  // GetMetricValue (bMetric) or GetValue while the value store has a value for the number
  // (J1939Parser::HasValue); none otherwise, and none without a store. What panels, alarms,
  // messages and the data log read.
  std::optional<float> ReadValue(bool bMetric = false) const;
  // Writes g_parameterList to ParamData.xml and to backup/ParamData.xml, both or neither. True
  // when both now hold the list; false when a write failed (both are then as they were) and
  // while the list is empty (nothing is written); *pError, when given, then says why. A file or
  // copy there that holds no catalogue is first kept aside as "<name>.bad", and *pKept (when
  // given) receives the lines naming it (FileLoad::SettleBeforeSave); one that cannot be read is
  // left as it is, and then neither is written.
  virtual bool SaveParameters(SaveError* pError = nullptr, std::string* pKept = nullptr) const;
  // Appends the definitions of ParamData.xml to g_parameterList, or those of its copy under
  // backup/ when the file fails in any way (not there, unreadable, not XML, no parameters, a
  // parameter without its fields). What failed is dealt with as FileWithCopy does (kept aside,
  // or left as it is when it cannot be read; a copy that loaded is written back as the file), but
  // when neither gives a catalogue nothing is moved or written and the list stays as it was.
  // 0 on success; otherwise -1, 3, 5 or 7 for what failed in the file.
  virtual int LoadParameters();

  // A value shown through this definition's Format (checked; a bad format shows with "%.1f").
  std::string FormatValue(float value) const;

  std::string m_strName = "ROAD SPEED";
  std::string m_strAbbreviation = "SPEED";
  std::string m_strUnit = "MPH";
  std::string m_strMetricUnit = "KPH";
  std::string m_strFormat = "%.1f";
  uint16_t m_wPid = 84;
  float m_fGaugeMin = 0.0f;
  float m_fGaugeMax = 90.0f;
  float m_fLowYellow = -1.0f;
  float m_fLowRed = -1.0f;
  float m_fHighYellow = 55.0f;
  float m_fHighRed = 70.0f;
  float m_fOffset = 0.0f;
  float m_fMultiplier = 1.0f;
};

// Load results of VParameter::LoadParameters.
enum : int {
  kParamLoadOk = 0,
  kParamLoadMismatched = -1,
  kParamLoadNoFile = 3,
  kParamLoadNoRoot = 5,
  kParamLoadBadContent = 7,
};
