/*
 * Reads the process's memory use and age from /proc and the time from the monotonic clock. The age
 * calculation is split from the file reading, so it can run on given texts.
 */
#include "platform/native/ProcessStats.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace wok {

namespace {

// A file that cannot be opened yields an empty string, which the parser below turns into -1.
std::string readAll(const char* path) {
    std::ifstream f(path);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

long long monotonicNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

double msSinceProcessStart() {
    return msSinceProcessStart(readAll("/proc/self/stat"), readAll("/proc/uptime"),
                               static_cast<double>(::sysconf(_SC_CLK_TCK)));
}

double msSinceProcessStart(const std::string& stat, const std::string& uptime, double ticksPerSecond) {
    // The command name is in parentheses and may hold both spaces and ')'.
    const auto close = stat.rfind(')');
    // Searching from the end finds the parenthesis that closes the name, even if the name contains
    // one.
    if (close == std::string::npos || ticksPerSecond <= 0) return -1;
    std::istringstream fields(stat.substr(close + 1));
    // Field 22 (starttime) is the 20th after the command name.
    std::string field;
    for (int i = 0; i < 20; ++i)
        if (!(fields >> field)) return -1;
    char* end = nullptr;
    const double startTicks = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) return -1;
    std::istringstream up(uptime);
    double upSeconds = 0;
    if (!(up >> upSeconds)) return -1;
    // Uptime 100 s with a start at tick 9950 and 100 ticks per second gives 500 ms.
    return (upSeconds - startTicks / ticksPerSecond) * 1000.0;
}

}  // namespace wok
