#pragma once
// Waiting for something another thread does.

#include <chrono>
#include <functional>

// True once the condition holds (checked every millisecond up to the time-out, which only a
// failing test reaches).
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(30));
