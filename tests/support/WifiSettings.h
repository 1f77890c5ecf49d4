#pragma once
// A working folder that starts the program on a Wi-Fi box on loopback, for tests and measurements
// that start the program as a user would.

#include <cstdint>
#include <functional>

class ShellSettings;

// Copies the shipped catalogue, settings and first-start screen into the working folder (a real
// box's folder: no meters yet) and switches the settings to a Wi-Fi box at 127.0.0.1 and port
// (then applies change, if given). False when the settings could not be read or written.
bool WriteWifiSettings(uint16_t port, const std::function<void(ShellSettings&)>& change = nullptr);
