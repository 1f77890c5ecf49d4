#pragma once
// Switches the process's numeric locale to German (decimal comma) for a test, generating the
// locale into a temporary folder when the system has not got it. Restores "C" at the end.

class GermanNumericLocale {
public:
  GermanNumericLocale();
  ~GermanNumericLocale();
  bool Active() const { return m_active; }

private:
  bool m_active = false;
};
