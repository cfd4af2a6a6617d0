/*
 * Turns the arguments of three commands into settings structs and returns an error text, or
 * nothing on success. Each parser gives walkOptions a lambda that stores one option and answers
 * with an OptionOutcome, and the first problem ends the parse. Checks for required options run
 * after the walk, so flags may come in any order and a repeated one keeps its last value. The
 * server parser then reads the environment, which supplies the social secret and the password
 * hashing limits. Fields written before an error stay written, so the struct is to be used only
 * after success.
 */
#include "ServerSettings.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <thread>
#include <utility>

#include "PostgresStore.h"
#include "Validation.h"
#include "Week.h"

namespace wokaroo::server {

namespace {

// How a parser took one "--flag value" pair: accepted, refused with a reason, or not one of its
// flags.
struct OptionOutcome {
    // Defaults to true, so a plain OptionOutcome{} means the option was accepted.
    bool known = true;
    std::string error;  // empty: accepted
};

// The reason must not be empty, because walkOptions takes an empty error for acceptance.
OptionOutcome refused(std::string why) { return {true, std::move(why)}; }
// Carries no text, since walkOptions builds the message from the flag itself.
OptionOutcome unknownFlag() { return {false, {}}; }

// Walks "--flag value" pairs and bare switches in order and hands each to the parser's
// handle(flag, value) (value "" for a switch); the first problem ends the walk.
template <class Handle>
std::optional<std::string> walkOptions(const std::vector<std::string>& args,
                                       std::initializer_list<std::string_view> switches, Handle&& handle) {
    // Two steps per turn cover a flag and its value. The value is taken as it stands, even when it
    // looks like a flag: "--db --create" stores "--create" as the path.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (std::find(switches.begin(), switches.end(), flag) != switches.end()) {
            // The outcome is dropped, so a parser cannot refuse a switch: one listed in switches
            // but not handled by the lambda would pass silently.
            handle(flag, std::string());
            // A switch takes up one argument, so this offsets the loop's step of two. At i = 0 the
            // unsigned index wraps to its maximum and the following += 2 brings it to 1, which is
            // well defined.
            --i;
            continue;
        }
        // Reached only for flags that are not switches, so a last argument without a value is
        // reported as such, even when the flag itself is unknown.
        if (i + 1 >= args.size()) return "missing value after " + flag;
        OptionOutcome o = handle(flag, args[i + 1]);
        if (!o.known) return "unknown option " + flag;
        if (!o.error.empty()) return o.error;
    }
    return std::nullopt;
}

// Treats a variable set to the empty string like one not set, so callers need only test for null.
// The pointer refers to the environment's own storage and is not to be freed.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

}  // namespace

std::optional<std::string> parseServerSettings(const std::vector<std::string>& args, ServerSettings& out) {
    // Set before the walk so that --threads can override it. hardware_concurrency() may return 0
    // when the count is not known, hence the floor of 1.
    out.front.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Flags named in this list take no value; a new switch needs both an entry here and a branch
    // in the lambda, or it would swallow the next argument.
    auto err = walkOptions(
        args, {"--create", "--development-social", "--trust-forwarded-for"},
        [&out](const std::string& a, const std::string& v) {
            if (a == "--db") {
                out.dbPath = v;
            } else if (a == "--db-pool") {
                auto n = toInt(v);
                if (!n || *n < 1 || *n > 1000) return refused("invalid database pool size: " + v);
                out.dbPoolSize = static_cast<int>(*n);
            } else if (a == "--create") {
                out.createDb = true;
            } else if (a == "--development-social") {
                out.developmentSocial = true;
            } else if (a == "--trust-forwarded-for") {
                out.trustForwardedFor = true;
            } else if (a == "--failed-logins-per-account" || a == "--failed-logins-per-address") {
                // One branch serves both limits; the flag's name selects which of the two is
                // written.
                auto n = toInt(v);
                if (!n || *n < 1) return refused("invalid failed-login limit: " + v);
                (a == "--failed-logins-per-account" ? out.loginLimits.perAccount : out.loginLimits.perAddress)
                    .freeFailures = *n;
            } else if (a == "--signups-per-hour") {
                auto n = toInt(v);
                if (!n || *n < 1) return refused("invalid sign-up limit: " + v);
                out.loginLimits.signupsPerHour = *n;
            } else if (a == "--content") {
                out.contentDir = v;
            } else if (a == "--bind") {
                out.front.bindHost = v;
            } else if (a == "--port") {
                auto n = toInt(v);
                if (!n || *n > 65535) return refused("invalid port: " + v);
                out.front.port = static_cast<int>(*n);
            } else if (a == "--threads") {
                auto n = toInt(v);
                if (!n || *n < 1 || *n > 1024) return refused("invalid thread count: " + v);
                out.front.threads = static_cast<int>(*n);
            } else if (a == "--store-threads") {
                auto n = toInt(v);
                if (!n || *n < 1 || *n > 1024) return refused("invalid store thread count: " + v);
                out.front.storeThreads = static_cast<int>(*n);
            } else if (a == "--store-queue") {
                auto n = toInt(v);
                // Zero is accepted here, unlike for the thread and connection counts.
                if (!n || *n < 0 || *n > 1000000) return refused("invalid store queue length: " + v);
                out.front.storeQueue = static_cast<std::size_t>(*n);
            } else if (a == "--max-connections") {
                auto n = toInt(v);
                if (!n || *n < 1 || *n > 1000000) return refused("invalid connection cap: " + v);
                out.front.maxConnections = static_cast<std::size_t>(*n);
            } else if (a == "--request-timeout-ms") {
                auto n = toInt(v);
                // The bounds are in milliseconds: a tenth of a second up to ten minutes.
                if (!n || *n < 100 || *n > 600000) return refused("invalid request timeout: " + v);
                out.front.requestDeadline = std::chrono::milliseconds(*n);
            } else if (a == "--idle-timeout-ms") {
                auto n = toInt(v);
                if (!n || *n < 100 || *n > 600000) return refused("invalid idle timeout: " + v);
                out.front.idleTimeout = std::chrono::milliseconds(*n);
            } else {
                return unknownFlag();
            }
            return OptionOutcome{};
        });
    if (err) return err;
    if (out.dbPath.empty()) return "--db is required";
    if (out.contentDir.empty()) return "--content is required";
    // The environment's secret wins even with --development-social. With neither, socialSecret
    // keeps its default, which is empty.
    if (const char* s = env("WOKAROO_SOCIAL_SECRET")) out.socialSecret = s;
    else if (out.developmentSocial) out.socialSecret = kDevelopmentSocialSecret;
    if (const char* s = env("WOKAROO_PWHASH_OPS")) {
        auto n = toInt(s);
        if (!n || *n < 1 || *n > 20) return "invalid WOKAROO_PWHASH_OPS";
        out.passwordLimits.ops = static_cast<unsigned long long>(*n);
    }
    if (const char* s = env("WOKAROO_PWHASH_MEM_KIB")) {
        auto n = toInt(s);
        // The variable counts KiB while memBytes counts bytes: the lowest value, 8, becomes 8192,
        // and the highest stands for 4 GiB.
        if (!n || *n < 8 || *n > 4 * 1024 * 1024) return "invalid WOKAROO_PWHASH_MEM_KIB";
        out.passwordLimits.memBytes = static_cast<size_t>(*n) * 1024u;
    }
    // No flag sets this count; it follows the password limits, so changing maxConcurrent changes
    // both.
    out.front.slowThreads = out.passwordLimits.maxConcurrent;
    return std::nullopt;
}

std::optional<std::string> parseAwardSettings(const std::vector<std::string>& args, AwardSettings& out) {
    // The empty switch list means that each flag here needs a value.
    auto err = walkOptions(args, {}, [&out](const std::string& a, const std::string& v) {
        if (a == "--db") {
            out.dbPath = v;
        } else if (a == "--week") {
            // Checked only when --week is given; otherwise out.week stays unset and the parse
            // still succeeds.
            if (!isWeekId(v)) return refused("invalid week id (expected YYYY-Www): " + v);
            out.week = v;
        } else {
            return unknownFlag();
        }
        return OptionOutcome{};
    });
    if (err) return err;
    if (out.dbPath.empty()) return "--db is required";
    return std::nullopt;
}

std::optional<std::string> parseMigrateSettings(const std::vector<std::string>& args, MigrateSettings& out) {
    auto err = walkOptions(args, {}, [&out](const std::string& a, const std::string& v) {
        if (a == "--from") out.from = v;
        else if (a == "--to") out.to = v;
        else return unknownFlag();
        return OptionOutcome{};
    });
    if (err) return err;
    if (out.from.empty() || out.to.empty()) return "--from FILE and --to URI are required";
    // Tested after the check for presence, so a missing --to gets the message about required
    // options instead.
    if (!isPostgresUri(out.to)) return "--to must be a postgresql:// URI";
    return std::nullopt;
}

}  // namespace wokaroo::server
