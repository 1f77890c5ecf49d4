#pragma once
// The link settings the data source reads and writes (the bus filter and its change flag, the
// automatic restart, the bus heard), back at their first-start values.

void ResetLinkGlobals();

// Resets the link settings when made and again when gone: a base or member of a fixture keeps a
// test's settings out of the next test.
struct LinkGlobals {
  LinkGlobals() { ResetLinkGlobals(); }
  ~LinkGlobals() { ResetLinkGlobals(); }
};
