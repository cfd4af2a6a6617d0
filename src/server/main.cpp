// wokaroo-server: the backend service, and its weekly prize command.
//   wokaroo-server --db FILE|URI [--create] [--db-pool N] --port N --content DIR [--bind HOST] [--threads N]
//                  [--store-threads N] [--store-queue N]
//                  [--max-connections N] [--request-timeout-ms N] [--idle-timeout-ms N]
//                  [--signups-per-hour N] [--failed-logins-per-account N]
//                  [--failed-logins-per-address N] [--trust-forwarded-for] [--development-social]
//   wokaroo-server award-week --db FILE|URI [--week YYYY-Www]
//   wokaroo-server migrate --from FILE --to URI
// A URI is postgresql://[user@]host[:port]/database[?...]; its password comes from PGPASSWORD,
// a password file or a service file, never from the command line.

#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <thread>

#include "Api.h"
#include "Awards.h"
#include "Crypto.h"
#include "HttpFront.h"
#include "OpenStore.h"
#include "PostgresStore.h"
#include "ServerSettings.h"
#include "SocialVerifier.h"
#include "StoreCopy.h"
#include "Week.h"

using namespace wokaroo::server;

namespace {

int usage(const std::string& error) {
    std::fprintf(stderr,
                 "error: %s\n"
                 "usage: wokaroo-server --db FILE|URI [--create] [--db-pool N] --port N --content DIR\n"
                 "                      [--bind HOST] [--threads N] [--store-threads N]\n"
                 "                      [--store-queue N] [--max-connections N]\n"
                 "                      [--request-timeout-ms N]\n"
                 "                      [--idle-timeout-ms N] [--signups-per-hour N]\n"
                 "                      [--failed-logins-per-account N] [--failed-logins-per-address N]\n"
                 "                      [--trust-forwarded-for] [--development-social]\n"
                 "       wokaroo-server award-week --db FILE|URI [--week YYYY-Www]\n"
                 "       wokaroo-server migrate --from FILE --to URI\n"
                 "  URI: postgresql://[user@]host[:port]/database; the password comes from\n"
                 "  PGPASSWORD, a password file or a service file.\n",
                 error.c_str());
    return 2;
}

// Why the --db value cannot be used, before anything is opened.
std::optional<std::string> dbRefusal(const std::string& db, bool create) {
    if (isPostgresUri(db)) return postgresUriRefusal(db);
    if (!create && !std::filesystem::exists(db)) return "database not found: " + db;
    return std::nullopt;
}

int runMigrate(const std::vector<std::string>& args) {
    MigrateSettings settings;
    if (auto err = parseMigrateSettings(args, settings)) return usage(*err);
    if (auto refusal = dbRefusal(settings.from, false)) return usage(*refusal);
    if (auto refusal = postgresUriRefusal(settings.to)) return usage(*refusal);
    for (const auto& t : copySqliteToPostgres(settings.from, settings.to))
        std::printf("%-14s %lld rows\n", t.table.c_str(), static_cast<long long>(t.rows));
    std::printf("copied; the counts match\n");
    return 0;
}

int runAwardWeek(const std::vector<std::string>& args) {
    AwardSettings settings;
    if (auto err = parseAwardSettings(args, settings)) return usage(*err);
    SystemClock clock;
    // By default the week that ended last: the command runs after Monday 00:00 UTC.
    const std::string week = settings.week.value_or(previousIsoWeekId(clock.nowSeconds()));
    if (auto refusal = awardRefusal(week, clock.nowSeconds())) return usage(*refusal);
    if (auto refusal = dbRefusal(settings.dbPath, false)) return usage(*refusal);
    auto store = openStore({.db = settings.dbPath, .poolSize = 1});
    AwardOutcome out = awardWeek(*store, week, clock.nowSeconds());
    if (out.alreadyPaid) {
        std::printf("week %s was already paid\n", week.c_str());
        return 0;
    }
    std::printf("week %s: paid %zu players\n", week.c_str(), out.payouts.size());
    for (const auto& p : out.payouts)
        std::printf("  %lld. %s +%lld gems\n", static_cast<long long>(p.position + 1),
                    p.player.publicId.c_str(), static_cast<long long>(p.gems));
    return 0;
}

int runServer(const std::vector<std::string>& args) {
    ServerSettings settings;
    if (auto err = parseServerSettings(args, settings)) return usage(*err);
    if (!std::filesystem::is_directory(settings.contentDir))
        return usage("content folder not found: " + settings.contentDir);
    if (auto refusal = dbRefusal(settings.dbPath, settings.createDb))
        return usage(*refusal + (isPostgresUri(settings.dbPath) ? "" : " (--create makes a new one)"));
    if (settings.socialSecret.empty())
        std::fprintf(stderr, "note: WOKAROO_SOCIAL_SECRET is not set; social logins are refused\n");
    else if (settings.socialSecret == kDevelopmentSocialSecret)
        std::fprintf(stderr, "warning: social logins accept the development secret's tokens\n");

    // Signals are taken by one thread with sigwait, so stopping never runs inside a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    // Large blocks (request bodies) get pages of their own that go back to the system when freed.
    // Left to itself glibc raises this threshold after the first such free, and a burst of large
    // bodies then stays resident in the threads' arenas.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Nor is a heap's free top handed back at every free past 128 KiB (glibc's default): with many
    // threads that shrinking and regrowing, and the TLB flushes it costs, took most of the record
    // writer's time. Past 4 MiB it still goes back; a large request's leftovers go by malloc_trim.
    mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);

    auto store =
        openStore({.db = settings.dbPath, .create = settings.createDb, .poolSize = settings.dbPoolSize});
    SystemClock clock;
    LocalSocialVerifier social(settings.socialSecret, clock);
    PasswordHasher hasher(settings.passwordLimits);

    Api api(ApiServices{*store, social, clock, hasher, settings.sessionTtlSeconds, settings.contentDir,
                        settings.loginLimits, settings.trustForwardedFor});
    HttpFront front(settings.front, api);
    if (auto err = front.bind()) return usage(*err);
    std::printf("listening on %s:%d\n", settings.front.bindHost.c_str(), front.port());
    std::fflush(stdout);

    std::thread([&front, stopSignals] {
        int sig = 0;
        sigwait(&stopSignals, &sig);
        std::fprintf(stderr, "stopping on signal %d\n", sig);
        front.stop();
    }).detach();

    front.run();
    std::fprintf(stderr, "stopped\n");
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (!cryptoInit()) {
        std::fprintf(stderr, "error: libsodium failed to start\n");
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (!args.empty() && args[0] == "award-week")
            return runAwardWeek(std::vector<std::string>(args.begin() + 1, args.end()));
        if (!args.empty() && args[0] == "migrate")
            return runMigrate(std::vector<std::string>(args.begin() + 1, args.end()));
        return runServer(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
