#pragma once
// Binds a decoder to its parameter number in the value store's map.

#include <cstdint>

class TSPNDatum;

class TSPNPresenter {
public:
  TSPNPresenter(TSPNDatum* datum, const char* label, uint16_t number);
  virtual ~TSPNPresenter();

  // True once the number has received a value.
  bool IsValid() const;
  TSPNDatum* GetDatum() const { return m_pDatum; }
  const char* GetLabel() const { return m_pszLabel; }
  uint16_t GetNumber() const { return m_wNumber; }

private:
  TSPNDatum* m_pDatum;
  const char* m_pszLabel;
  uint16_t m_wNumber;
};
