#pragma once
// The presenter of an ordinary value, with its English and metric unit texts.

#include "vehicle/j1939/TSPNPresenter.h"

class TSPNPresenterFloat : public TSPNPresenter {
public:
  TSPNPresenterFloat(TSPNDatum* datum, const char* label, uint16_t number, const char* englishUnit,
                     const char* metricUnit);

  const char* m_pszEnglishUnit;
  const char* m_pszMetricUnit;
};
