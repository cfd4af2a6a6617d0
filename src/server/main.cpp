// wokaroo-server: the backend service, and its weekly prize command.
//   wokaroo-server --db FILE --port N --content DIR [--bind HOST] [--threads N]
//   wokaroo-server award-week --db FILE [--week YYYY-Www]

#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "Api.h"
#include "Awards.h"
#include "Crypto.h"
#include "ServerSettings.h"
#include "SocialVerifier.h"
#include "SqliteStore.h"
#include "Week.h"

using namespace wokaroo::server;

namespace {

int usage(const std::string& error) {
  std::fprintf(stderr,
               "error: %s\n"
               "usage: wokaroo-server --db FILE --port N --content DIR [--bind HOST] [--threads N]\n"
               "       wokaroo-server award-week --db FILE [--week YYYY-Www]\n",
               error.c_str());
  return 2;
}

int runAwardWeek(const std::vector<std::string>& args) {
  AwardSettings settings;
  if (auto err = parseAwardSettings(args, settings)) return usage(*err);
  SystemClock clock;
  // By default the week that ended last: the command runs after Monday 00:00 UTC.
  const std::string week = settings.week.value_or(previousIsoWeekId(clock.nowSeconds()));
  SqliteStore store(settings.dbPath);
  AwardOutcome out = awardWeek(store, week, clock.nowSeconds());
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
  if (settings.socialSecretIsDefault)
    std::fprintf(stderr, "warning: WOKAROO_SOCIAL_SECRET is not set; using the development secret\n");

  // Signals are taken by one thread with sigwait, so stopping never runs inside a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  SqliteStore store(settings.dbPath);
  LocalSocialVerifier social(settings.socialSecret);
  SystemClock clock;
  PasswordHasher hasher(settings.passwordLimits);

  httplib::Server server;
  installApi(server, ApiServices{store, social, clock, hasher, settings.sessionTtlSeconds,
                                 settings.contentDir},
             settings.threads);

  // The library listens with a backlog of 5, too short for a burst of clients connecting at
  // once; keep the listening socket's descriptor so the backlog can be raised after binding.
  int listenFd = -1;
  server.set_socket_options([&listenFd](int fd) {
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenFd = fd;
  });

  int port = settings.port;
  if (port == 0) {
    port = server.bind_to_any_port(settings.bindHost);
    if (port < 0) return usage("cannot bind " + settings.bindHost);
  } else if (!server.bind_to_port(settings.bindHost, port)) {
    return usage("cannot bind " + settings.bindHost + ":" + std::to_string(port));
  }
  if (listenFd >= 0) ::listen(listenFd, 1024);
  std::printf("listening on %s:%d\n", settings.bindHost.c_str(), port);
  std::fflush(stdout);

  std::thread([&server, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::fprintf(stderr, "stopping on signal %d\n", sig);
    server.stop();
  }).detach();

  bool ok = server.listen_after_bind();
  std::fprintf(stderr, "stopped\n");
  return ok ? 0 : 1;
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
    return runServer(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
}
