#pragma once
// The lifetime meters as a box sends them and as the program keeps them in Odometer.xml.

#include <string>
#include <vector>

// Three J1939 lines from the engine: engine hours 1234 h, total distance 10000 km and total fuel
// 2000 l.
std::vector<std::string> MeterLines();

// The three meters of an Odometer.xml (or its copy) in file order: miles, hours, gallons. Empty
// when the file, its data or any of the three is missing.
std::vector<double> ReadMeters(const std::string& path);
