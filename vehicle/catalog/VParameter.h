#pragma once
// One parameter definition of the catalogue: how a parameter number is named, shown, ranged and
// corrected. It holds no value; it asks the value store and applies its offset and multiplier.

#include <cstdint>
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
  // Writes g_parameterList to ParamData.xml and to backup/ParamData.xml, both or neither. True
  // when both now hold the list; false when a write failed (both are then as they were) and
  // while the list is empty (nothing is written); *pError, when given, then says why.
  virtual bool SaveParameters(SaveError* pError = nullptr) const;
  // Appends the definitions of ParamData.xml (or of its copy under backup/) to g_parameterList.
  // 0 on success; -1, 3, 5 or 7 as the loader's failures say.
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
