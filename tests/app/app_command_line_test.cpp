/*
 * Checks how parseCommandLine turns an argument list into a refusal, a request for help or options
 * to run with. Two tables drive it: bad lines with their messages, and good lines with a function
 * that inspects the resulting options. Both start from the same defaults, so a field that a line
 * leaves alone can be compared with a known value. Messages are compared whole, so new wording in
 * the parser needs the table changed too.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace wok {
namespace {

using Outcome = CommandLineParse::Outcome;

// The parser starts from these values. The empty line in the good table checks that the resource
// folder and the backend address come through unchanged when no option names them.
CommandLine defaults() {
    CommandLine d;
    d.resDir = "/res";
    d.backendUrl = "http://127.0.0.1:8080";
    return d;
}

// Outcome, message and usage flag are checked with EXPECT, so one mismatch hides neither the other
// two nor the rows that follow.
TEST(CommandLine, BadLinesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // the whole reason printed after "wokaroo: "
        // True where the line itself is malformed, by a missing value or an unknown option. A
        // known option with a bad value leaves it false.
        bool showUsage = false;
    };
    // Many rows sit just past a limit: level 37 after 36, entry 10 after 9, width 63 under 64,
    // height 16385 over 16384. 2147483648 is one more than a signed 32-bit integer holds, and the
    // long run of nines does not fit 64 bits either. Others put stray text around a number, as in
    // " 1-2" or "5abc", so a parser that skips blanks or stops at the first non-digit fails here.
    const Case cases[] = {
        {{"--level", "1-1x"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"1-1x\""},
        {{"--level", "1-37"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"1-37\""},
        {{"--level", "0-1"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"0-1\""},
        {{"--level", "4-1"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"4-1\""},
        {{"--level", " 1-2"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \" 1-2\""},
        {{"--level", "1--2"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"1--2\""},
        {{"--level", "12"}, "--level wants a stage 1-3 and a level 1-36, as in 1-12, not \"12\""},
        {{"--cook", "1-50"}, "--cook wants a stage 1-3 and a level 1-36, as in 1-12, not \"1-50\""},
        {{"--cook", "1-0"}, "--cook wants a stage 1-3 and a level 1-36, as in 1-12, not \"1-0\""},
        {{"--cook", "1-"}, "--cook wants a stage 1-3 and a level 1-36, as in 1-12, not \"1-\""},
        {{"--challenge", "5abc"}, "--challenge wants an entry 1-9, not \"5abc\""},
        {{"--challenge", "0"}, "--challenge wants an entry 1-9, not \"0\""},
        {{"--challenge", "10"}, "--challenge wants an entry 1-9, not \"10\""},
        {{"--challenge", "+5"}, "--challenge wants an entry 1-9, not \"+5\""},
        {{"--quit-after-ms", "abc"},
         "--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not \"abc\""},
        {{"--quit-after-ms", "1.5"},
         "--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not \"1.5\""},
        {{"--quit-after-ms", "-1"},
         "--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not \"-1\""},
        {{"--quit-after-ms", "2147483648"},
         "--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not \"2147483648\""},
        {{"--quit-after-ms", "99999999999999999999999"},
         "--quit-after-ms wants a whole number of milliseconds 0 to 2147483647, not "
         "\"99999999999999999999999\""},
        {{"--size", "0x0"},
         "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"0x0\""},
        {{"--size", "63x640"},
         "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"63x640\""},
        {{"--size", "800x16385"},
         "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"800x16385\""},
        {{"--size", "800x600x"},
         "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"800x600x\""},
        {{"--size", "800"},
         "--size wants WIDTHxHEIGHT in pixels, each 64 to 16384, as in 1136x640, not \"800\""},
        {{"--data-dir", ""}, "--data-dir wants a path, not an empty text"},
        {{"--res", ""}, "--res wants a path, not an empty text"},
        {{"--screenshot", ""}, "--screenshot wants a path, not an empty text"},
        {{"--backend", "ftp://x"}, "--backend wants an http:// or https:// address, not \"ftp://x\""},
        {{"--popup", "nope"}, "unknown popup kind \"nope\""},
        {{"--texture-budget", "7"}, "--texture-budget wants whole megabytes 8 to 4096, not \"7\""},
        {{"--texture-budget", "4097"}, "--texture-budget wants whole megabytes 8 to 4096, not \"4097\""},
        {{"--texture-budget", "64MB"}, "--texture-budget wants whole megabytes 8 to 4096, not \"64MB\""},
        {{"--level"}, "--level wants a value", true},
        {{"--software", "--data-dir"}, "--data-dir wants a value", true},
        {{"--lvl", "1-1"}, "unknown option \"--lvl\"", true},
        {{"1-1"}, "unknown option \"1-1\"", true},
        // The first fault stops the reading, a good option before it or not.
        {{"--level", "1-2", "--challenge", "5abc", "--size", "0x0"},
         "--challenge wants an entry 1-9, not \"5abc\""},
    };
    for (const Case& c : cases) {
        // Names the row in a failure, for example "--level 1-37". Rows such as "--level" alone
        // have no second entry, so the size is tested before args[1] is read.
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        const CommandLineParse p = parseCommandLine(c.args, defaults());
        EXPECT_EQ(p.outcome, Outcome::refused);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.showUsage, c.showUsage);
    }
}

// Each line must be accepted; its function then checks the fields it names and, in some rows, a
// related field that must stay unset.
TEST(CommandLine, GoodLinesSetWhatTheyName) {
    // A relative --data-dir comes back absolute and without its dot step: "play/./data" becomes
    // this folder followed by "/play/data". An absolute one keeps even its trailing slash, and
    // --res stays relative as typed.
    const std::string cwd = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> args;
        // A std::function rather than a plain function pointer, because the relative --data-dir
        // row captures cwd.
        std::function<void(const CommandLine&)> check;
    };
    // The numeric rows use the limits themselves, such as 3-36, entries 1 and 9, or 8 and 4096
    // megabytes. Together with the refused neighbours in the other table they pin each range from
    // both sides.
    const Case cases[] = {
        {{},
         [](const CommandLine& o) {
             EXPECT_EQ(o.dataDir, "");
             EXPECT_EQ(o.resDir, "/res");
             EXPECT_EQ(o.backendUrl, "http://127.0.0.1:8080");
             // What remains when the option is left out. It has to differ from 0, which a line may
             // ask for.
             EXPECT_EQ(o.quitAfterMs, -1);
             EXPECT_EQ(o.width, 1136);
             EXPECT_EQ(o.height, 640);
             // Stage 0 lies outside the accepted 1 to 3, so it tells that no level was named. The
             // challenge slot and the texture budget use 0 in the same way.
             EXPECT_EQ(o.level.stage, 0);
             EXPECT_EQ(o.cook.stage, 0);
             EXPECT_EQ(o.challengeSlot, 0);
             EXPECT_FALSE(o.software);
             EXPECT_FALSE(o.startupReport);
             EXPECT_FALSE(o.frameReport);
             EXPECT_EQ(o.textureBudgetMb, 0);
         }},
        {{"--level", "3-36"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.level.stage, 3);
             EXPECT_EQ(o.level.level, 36);
             // --level and --cook take the same format but fill separate fields, so naming one
             // must not touch the other.
             EXPECT_EQ(o.cook.stage, 0);
         }},
        {{"--cook", "1-1"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.cook.stage, 1);
             EXPECT_EQ(o.cook.level, 1);
             EXPECT_EQ(o.level.stage, 0);
         }},
        {{"--challenge", "9"}, [](const CommandLine& o) { EXPECT_EQ(o.challengeSlot, 9); }},
        {{"--challenge", "1"}, [](const CommandLine& o) { EXPECT_EQ(o.challengeSlot, 1); }},
        {{"--quit-after-ms", "0"}, [](const CommandLine& o) { EXPECT_EQ(o.quitAfterMs, 0); }},
        {{"--quit-after-ms", "2147483647"},
         [](const CommandLine& o) { EXPECT_EQ(o.quitAfterMs, 2147483647); }},
        {{"--size", "64x16384"},
         [](const CommandLine& o) {
             // Width takes the lowest accepted size and height the highest, so swapping the two
             // would show.
             EXPECT_EQ(o.width, 64);
             EXPECT_EQ(o.height, 16384);
         }},
        {{"--size", "800x600", "--software", "--startup-report"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.width, 800);
             EXPECT_EQ(o.height, 600);
             EXPECT_TRUE(o.software);
             EXPECT_TRUE(o.startupReport);
         }},
        {{"--data-dir", "/tmp/w/"}, [](const CommandLine& o) { EXPECT_EQ(o.dataDir, "/tmp/w/"); }},
        {{"--data-dir", "play/./data"},
         [&](const CommandLine& o) { EXPECT_EQ(o.dataDir, cwd + "/play/data"); }},
        {{"--res", "res", "--screenshot", "shot.png"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.resDir, "res");
             EXPECT_EQ(o.screenshot, "shot.png");
         }},
        {{"--backend", "https://b.example"},
         [](const CommandLine& o) { EXPECT_EQ(o.backendUrl, "https://b.example"); }},
        {{"--popup", "retry2"}, [](const CommandLine& o) { EXPECT_EQ(o.popupKind, "retry2"); }},
        {{"--texture-budget", "8"}, [](const CommandLine& o) { EXPECT_EQ(o.textureBudgetMb, 8); }},
        {{"--texture-budget", "4096", "--frame-report"},
         [](const CommandLine& o) {
             EXPECT_EQ(o.textureBudgetMb, 4096);
             EXPECT_TRUE(o.frameReport);
         }},
    };
    for (const Case& c : cases) {
        // Every row except the empty one needs at least two entries, since args[1] is read here
        // without a size test.
        SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args.front() + " " + c.args[1]);
        const CommandLineParse p = parseCommandLine(c.args, defaults());
        // Ends the whole test at the first refused line and prints the parser's reason, because
        // options from a refused line are not worth checking.
        ASSERT_EQ(p.outcome, Outcome::run) << p.error;
        c.check(p.options);
    }
    // Help wins even after a good option has been read.
    EXPECT_EQ(parseCommandLine({"--level", "1-1", "--help"}, defaults()).outcome, Outcome::help);
    EXPECT_EQ(parseCommandLine({"-h"}, defaults()).outcome, Outcome::help);
}

}  // namespace
}  // namespace wok
