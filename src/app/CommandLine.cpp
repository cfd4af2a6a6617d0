/*
 * Checks the program's arguments from left to right and gathers them into one result: run, help or
 * refused. Each accepted value is written over the defaults handed in, and parsing ends at the
 * first argument that can't be taken. Numbers go through one strict reader, alone or as a pair
 * split at a separator, so ranges and stray characters are handled in one place. Nothing is
 * printed here and no state is kept between calls; the caller acts on the outcome.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>

#include "core/Catalogue.h"
#include "platform/net/Http.h"

namespace wok {

namespace {

// The whole text as a decimal number in [lo, hi]: no sign but '-', no blank,
// nothing after the digits.
std::optional<long> wholeNumber(std::string_view text, long lo, long hi) {
    long n = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, n);
    // from_chars stops quietly at the first character it can't use, so "12x" reads as 12 and only
    // the comparison with end turns it away. A number too large for long comes back as an error in
    // ec, not as a wrapped value.
    if (text.empty() || ec != std::errc{} || at != end || n < lo || n > hi) return std::nullopt;
    return n;
}

// "A<sep>B" as two whole numbers in their ranges.
std::optional<std::pair<long, long>> wholePair(std::string_view text, char sep, long loA, long hiA, long loB,
                                               long hiB) {
    // The first separator decides the split: "1-12" gives "1" and "12". "1-2-3" gives "1" and
    // "2-3", which the second check refuses, and "-1-2" leaves an empty left side, refused too.
    const auto at = text.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    const auto a = wholeNumber(text.substr(0, at), loA, hiA);
    const auto b = wholeNumber(text.substr(at + 1), loB, hiB);
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// The refusal texts further down repeat these limits as written digits, so a changed limit needs
// its message changed as well.
constexpr long kStages = 3, kLevels = 36, kChallengeEntries = 9;
constexpr long kMinWindow = 64, kMaxWindow = 16384;
// The largest value a 32-bit long can hold, so the limit is the same where long is that narrow.
constexpr long kMaxQuitAfterMs = 2147483647;
constexpr long kMinTextureMb = 8, kMaxTextureMb = 4096;

// "3-36" is the last pair accepted. "0-5" is refused, which keeps stage 0 free to mean that no
// level was named.
std::optional<StageLevel> stageLevel(std::string_view text) {
    const auto p = wholePair(text, '-', 1, kStages, 1, kLevels);
    if (!p) return std::nullopt;
    return StageLevel{.stage = static_cast<int>(p->first), .level = static_cast<int>(p->second)};
}

}  // namespace

const char* commandLineUsage() {
    return "usage: wokaroo [--data-dir DIR] [--res DIR] [--quit-after-ms N] [--screenshot FILE]\n"
           "               [--size WxH] [--software] [--backend URL] [--popup KIND] [--cook S-L]\n"
           "               [--level S-L] [--challenge N] [--startup-report] [--frame-report]\n"
           "               [--texture-budget MB]\n";
}

// An option given twice keeps its last value. Help counts only if it is reached before a bad
// argument: "--help --bogus" asks for help, while "--bogus --help" is refused.
CommandLineParse parseCommandLine(const std::vector<std::string>& args, CommandLine defaults) {
    CommandLineParse out{.outcome = CommandLineParse::Outcome::run, .options = std::move(defaults)};
    CommandLine& o = out.options;
    // Returns a copy of out, so a refused result still carries the options read before the bad
    // one. Callers must look at outcome before using them.
    auto refuse = [&out](std::string why, bool usage = false) {
        out.outcome = CommandLineParse::Outcome::refused;
        out.error = std::move(why);
        out.showUsage = usage;
        return out;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out.outcome = CommandLineParse::Outcome::help;
            return out;
        }
        if (a == "--software") {
            o.software = true;
            continue;
        }
        if (a == "--startup-report") {
            o.startupReport = true;
            continue;
        }
        if (a == "--frame-report") {
            o.frameReport = true;
            continue;
        }
        // An option with a value needs an entry here and a branch below. With the entry alone, it
        // would swallow its value and change nothing.
        static constexpr std::string_view kWithValue[] = {
            "--data-dir", "--res",  "--quit-after-ms", "--screenshot", "--size",          "--backend",
            "--popup",    "--cook", "--level",         "--challenge",  "--texture-budget"};
        // Tested before a value is looked for, so an unknown option at the end of the line is
        // reported as unknown, not as wanting a value.
        if (std::find(std::begin(kWithValue), std::end(kWithValue), a) == std::end(kWithValue))
            return refuse("unknown option \"" + a + "\"", true);
        if (i + 1 >= args.size()) return refuse(a + " wants a value", true);
        // Moves i past the value, which is taken as it stands even if it begins with a dash.
        const std::string& v = args[++i];
        if (a == "--data-dir" || a == "--res" || a == "--screenshot") {
            if (v.empty()) return refuse(a + " wants a path, not an empty text");
            if (a == "--data-dir") {
                // Kept absolute: files downloaded there are later named by this path
                // beside resources looked up under --res.
                std::error_code ec;
                // The error_code form reports failure through ec instead of throwing, so a bad
                // path ends as a refusal like the others.
                const auto abs = std::filesystem::absolute(v, ec);
                if (ec) return refuse("--data-dir \"" + v + "\" cannot be made absolute: " + ec.message());
                o.dataDir = abs.lexically_normal().string();
            } else if (a == "--res") {
                o.resDir = v;
            } else {
                o.screenshot = v;
            }
        } else if (a == "--quit-after-ms") {
            // The lower bound of 0 means the default of -1, run until closed, can't be typed.
            const auto n = wholeNumber(v, 0, kMaxQuitAfterMs);
            if (!n)
                return refuse("--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not \"" +
                              v + "\"");
            o.quitAfterMs = *n;
        } else if (a == "--size") {
            const auto p = wholePair(v, 'x', kMinWindow, kMaxWindow, kMinWindow, kMaxWindow);
            if (!p)
                return refuse(
                    "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"" + v +
                    "\"");
            o.width = static_cast<int>(p->first);
            o.height = static_cast<int>(p->second);
        } else if (a == "--backend") {
            if (!isHttpUrl(v))
                return refuse("--backend wants an http:// or https:// address, not \"" + v + "\"");
            o.backendUrl = v;
        } else if (a == "--popup") {
            if (std::find(kPopupKinds.begin(), kPopupKinds.end(), v) == kPopupKinds.end())
                return refuse("unknown popup kind \"" + v + "\"");
            o.popupKind = v;
        } else if (a == "--cook" || a == "--level") {
            const auto sl = stageLevel(v);
            if (!sl) return refuse(a + " wants a stage 1-3 and a level 1-36, as in 1-12, not \"" + v + "\"");
            (a == "--cook" ? o.cook : o.level) = *sl;
        } else if (a == "--challenge") {
            const auto n = wholeNumber(v, 1, kChallengeEntries);
            if (!n) return refuse("--challenge wants an entry 1-9, not \"" + v + "\"");
            o.challengeSlot = static_cast<int>(*n);
        } else if (a == "--texture-budget") {
            const auto n = wholeNumber(v, kMinTextureMb, kMaxTextureMb);
            if (!n) return refuse("--texture-budget wants whole megabytes 8 to 4096, not \"" + v + "\"");
            o.textureBudgetMb = static_cast<int>(*n);
        }
    }
    // Reached only when every argument passed, with outcome still the run set at the top.
    return out;
}

}  // namespace wok
