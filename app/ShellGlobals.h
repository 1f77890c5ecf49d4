#pragma once
// State of the application shell that the main view, the panels and the dialogs share. All of it
// is read and written on the user-interface thread only.

#include <string>

#include "platform/ColorRef.h"

// Panels cannot be dragged or sized while set (Lock Gauges; Settings.xml's Gauge-Lock).
extern bool g_bGaugeLock;
// The screen has changes that are not saved yet; shutdown saves the screen file when set.
extern bool g_bScreenModified;
// The screen's Use-Blue setting: gauges draw the palette's Blue where they would draw Green.
extern bool g_bUseBlue;
// The screen's text colour (its Text-Color element).
extern ColorRef g_crTextColor;

// The lifetime meters of the vehicle, in English units: total distance in miles, total engine
// hours and total fuel used in gallons. Odometer.xml keeps them between runs.
extern double g_dTotalMiles;
extern double g_dTotalHours;
extern double g_dTotalFuel;
// Whether each meter holds a reading: Odometer.xml or the bus gave it. One that never had one
// reads 0, which is no reading.
extern bool g_bTotalMilesRead;
extern bool g_bTotalHoursRead;
extern bool g_bTotalFuelRead;

// The program's folder with a trailing '/', and its "Additional Engines/" folder (engine files).
extern std::string g_strExeDir;
extern std::string g_strAdditionalEnginesDir;
// The command line, lower-cased, and as the user typed it (CommandLine::Install sets both).
extern std::string g_strCommandLine;
extern std::string g_strCommandLineAsTyped;

// Fills g_strExeDir and g_strAdditionalEnginesDir from the path of the program file: its folder
// with the trailing '/' kept ("./" when the path names no folder).
void SetProgramFolders(const std::string& programFile);
