/*
 * Binds a decoder, label and number as given; IsValid reads the decoder, so it must not be null.
 */
#include "vehicle/j1939/TSPNPresenter.h"

#include "vehicle/j1939/TSPNDatum.h"

TSPNPresenter::TSPNPresenter(TSPNDatum* datum, const char* label, uint16_t number)
    : m_pDatum(datum), m_pszLabel(label), m_wNumber(number) {}

TSPNPresenter::~TSPNPresenter() = default;

bool TSPNPresenter::IsValid() const { return m_pDatum->IsValid(); }
