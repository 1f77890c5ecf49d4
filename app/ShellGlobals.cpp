/*
 * Defines the shell's shared state with its starting values, and fills the two program folders
 * from the path of the program file.
 */
#include "app/ShellGlobals.h"

bool g_bGaugeLock = false;
bool g_bScreenModified = false;
bool g_bUseBlue = false;
ColorRef g_crTextColor;

double g_dTotalMiles = 0.0;
double g_dTotalHours = 0.0;
double g_dTotalFuel = 0.0;
bool g_bTotalMilesRead = true;
bool g_bTotalHoursRead = true;
bool g_bTotalFuelRead = true;

std::string g_strExeDir;
std::string g_strAdditionalEnginesDir;
std::string g_strCommandLine;
std::string g_strCommandLineAsTyped;

void SetProgramFolders(const std::string& programFile) {
  const auto slash = programFile.find_last_of('/');
  // For "/opt/app/run" the last '/' is at index 8, so g_strExeDir becomes "/opt/app/". A bare
  // "run" gives "./".
  g_strExeDir = slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
  g_strAdditionalEnginesDir = g_strExeDir + "Additional Engines/";
}
