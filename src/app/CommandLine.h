#pragma once

#include <string>
#include <vector>

namespace wok {

// A stage and level named on the command line; stage 0 when none was.
struct StageLevel {
    int stage = 0;
    int level = 0;
};

// What the desktop game was asked to do, every value checked.
struct CommandLine {
    std::string dataDir;  // absolute; "" = the platform's preference folder
    std::string resDir;
    long quitAfterMs = -1;  // -1 = run until the window closes
    std::string screenshot;
    int width = 1136, height = 640;
    bool software = false;
    std::string backendUrl;
    std::string popupKind;
    StageLevel cook;
    StageLevel level;
    int challengeSlot = 0;
    bool startupReport = false;
    bool frameReport = false;  // print the frames and presents, each second and at the end
    int textureBudgetMb = 0;   // 0 = the platform's default
};

struct CommandLineParse {
    enum class Outcome {
        run,      // `options` holds the run
        help,     // the usage was asked for
        refused,  // `error` says why, in one line
    };
    Outcome outcome = Outcome::refused;
    CommandLine options;
    std::string error;
    bool showUsage = false;  // the refusal is about the shape of the line: print the usage too
};

// Reads the arguments after the program name over `defaults`. Pure: touches
// no file (a relative --data-dir is made absolute against the working folder).
CommandLineParse parseCommandLine(const std::vector<std::string>& args, CommandLine defaults);

// The usage lines, ending in a newline.
const char* commandLineUsage();

}  // namespace wok
