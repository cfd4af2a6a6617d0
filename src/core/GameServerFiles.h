#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/AppState.h"
#include "core/LevelRecord.h"
#include "core/Random.h"
#include "platform/native/Native.h"
#include "platform/net/Http.h"

namespace wok {

// The game's own web server: a version file, decoration pictures and the
// weekly challenge file, all under one folder of the backend's host.
namespace GameServer {
inline constexpr const char* kFolder = "/game/wokaroo/";
inline constexpr const char* kVersionFile = "version.json";
inline constexpr const char* kChallengeFile = "challenge_v2.json";
// host + folder + file + "?a=<1..10000>", the number drawn anew for every
// request so that no cache on the way answers it.
std::string jsonUrl(const std::string& host, const std::string& file, Random& random);
}  // namespace GameServer

// The challenge entry of week number `weekOfYear` (strftime %W, 0..53).
int weekSlot(int weekOfYear);
// The week slot of a moment by the local clock.
int weekSlotAt(const Native& native, std::int64_t epochSeconds);

// A dotted version text read as one whole number with its dots removed
// ("1.2.0" -> 120, "1.3" -> 13); nullopt unless what is left is 1..18 digits.
std::optional<long long> versionNumber(const std::string& text);

// A decoration picture's name as the version file may give it: 1..64 of
// [A-Za-z0-9_-]. Anything else is never requested.
bool isDecorName(const std::string& name);

// Downloads "<folder><name>.png" into the temporary folder as "<name>.png".
class ImageLoader {
public:
    using Callback = std::function<void()>;
    ImageLoader(Http& http, std::string host, std::string tempDir);
    // A name that isDecorName refuses fails without a request.
    void load(const std::string& name, Callback onSuccess = {}, Callback onError = {});
    // Where load puts the picture of `name`.
    std::string fileFor(const std::string& name) const;

private:
    Http& http_;
    std::string host_;
    std::string tempDir_;
};

// The weekly challenge file's entry for this week. Nothing is cached.
class ChallengeData {
public:
    using OnSuccess = std::function<void(const LevelRecord&)>;
    using OnFailure = std::function<void()>;
    ChallengeData(Http& http, const AppState& state, const Native& native, Random& random, std::string host);
    // Fails at once, sending nothing, while not logged in. A network error, an
    // answer that is not JSON, a file without the slot's entry and an entry
    // the data validator refuses all fail alike.
    void load(OnSuccess onSuccess, OnFailure onFailure);
    // Loads this entry (1..9) instead of the week's; nullopt goes back to the week's.
    void setSlot(std::optional<int> slot) { slot_ = slot; }

private:
    std::optional<int> slot_;
    Http& http_;
    const AppState& state_;
    const Native& native_;
    Random& random_;
    std::string host_;
};

}  // namespace wok
