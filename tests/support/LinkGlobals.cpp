/*
 * Puts the link globals back at their first-start values, with cfg_databus set to 0xFF.
 */
#include "tests/support/LinkGlobals.h"

#include "vehicle/VehicleGlobals.h"
#include "vehicle/link/J1708DataSource.h"

void ResetLinkGlobals() {
  g_nCommDatabus = 0;
  g_bBusFilterChanged = false;
  g_bAutoRestart = false;
  cfg_databus = 0xFF;
}
