#pragma once

#include <string>

namespace wok {

// What the start-up report measures of this process. On Linux the kernel's
// /proc files tell; where they are missing the readings say so (0, -1).

// CLOCK_MONOTONIC in ns: one clock for every process on the machine, so a
// launcher can set readings against the moment it spawned the game.
long long monotonicNs();

// Resident set size in kB ("VmRSS" of /proc/self/status); 0 when unknown.
long residentKb();

// Milliseconds since the kernel started this process, in its clock ticks
// (10 ms); -1 when unknown.
double msSinceProcessStart();

// The same from the texts of /proc/self/stat and /proc/uptime and the ticks
// per second; -1 when the stat line has not the fields.
double msSinceProcessStart(const std::string& stat, const std::string& uptime, double ticksPerSecond);

}  // namespace wok
