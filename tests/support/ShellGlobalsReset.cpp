/*
 * Resets, in one call, the globals the shell's run time changes.
 */
#include "tests/support/ShellGlobalsReset.h"

#include "app/ShellGlobals.h"
#include "app/VColorPalette.h"
#include "tests/support/LinkGlobals.h"
#include "vehicle/VehicleGlobals.h"
#include "vehicle/catalog/VParameterList.h"

void ResetShellGlobals() {
  g_parameterList.RemoveAll();
  DeletePalette();
  DeleteVehicleObjects();
  g_dTotalMiles = g_dTotalHours = g_dTotalFuel = 0.0;
  // The read flags are set, not cleared, so the zero meters count as readings rather than as
  // missing ones.
  g_bTotalMilesRead = g_bTotalHoursRead = g_bTotalFuelRead = true;
  g_bGaugeLock = false;
  g_bScreenModified = false;
  g_bUseBlue = false;
  ResetLinkGlobals();
  g_byOdometerPid = 245;
  g_byEngineModel = 0;
}
