/*
 * Adds the English and metric unit texts to the base presenter; both pointers are kept as passed.
 */
#include "vehicle/j1939/TSPNPresenterFloat.h"

TSPNPresenterFloat::TSPNPresenterFloat(TSPNDatum* datum, const char* label, uint16_t number, const char* englishUnit,
                                       const char* metricUnit)
    : TSPNPresenter(datum, label, number), m_pszEnglishUnit(englishUnit), m_pszMetricUnit(metricUnit) {}
