/*
 * Downloads decoration pictures and the week's challenge level over HTTP, and holds the small
 * parsing rules these requests use. Both loaders check a precondition before sending anything and
 * report through optional callbacks, which are tested before each call. For a challenge, the clock
 * gives a week number, the number gives a slot, and that slot's entry is picked from the
 * downloaded array, validated and converted.
 */
#include "core/GameServerFiles.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/LevelRecordJson.h"
#include "platform/json/CappedJson.h"

namespace wok {

namespace {

// Strips every trailing slash, because kFolder starts with one: "host//" and "host" build the same
// URL.
std::string trimmed(std::string host) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

std::string GameServer::jsonUrl(const std::string& host, const std::string& file, Random& random) {
    return trimmed(host) + kFolder + file + "?a=" + std::to_string(random.range(1, 10000));
}

// Keeps the result in 1..9 for weeks 0..53. Week 8 gives 9, week 9 gives 10 % 9 + 1 = 2, and week
// 17 gives 18 % 9 + 1 = 1.
int weekSlot(int weekOfYear) {
    const int w = weekOfYear + 1;
    return w < 10 ? w : (w % 9) + 1;
}

int weekSlotAt(const Native& native, std::int64_t epochSeconds) {
    const std::string w = native.formatTime("%W", epochSeconds);
    return weekSlot(std::atoi(w.c_str()));
}

std::optional<long long> versionNumber(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return std::nullopt;
        digits += c;
    }
    // Any value of 18 digits fits a long long, so std::stoll cannot throw out_of_range here.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    return std::stoll(digits);
}

bool isDecorName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The unsigned char matters: std::isalnum is undefined for negative char values.
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

ImageLoader::ImageLoader(Http& http, std::string host, std::string tempDir)
    : http_(http), host_(trimmed(std::move(host))), tempDir_(std::move(tempDir)) {}

// Must name the folder http_.download writes to, since load hands over only the bare file name.
std::string ImageLoader::fileFor(const std::string& name) const { return tempDir_ + "/" + name + ".png"; }

void ImageLoader::load(const std::string& name, Callback onSuccess, Callback onError) {
    if (!isDecorName(name)) {
        if (onError) onError();
        return;
    }
    http_.download(host_ + GameServer::kFolder + name + ".png", name + ".png",
                   [onSuccess = std::move(onSuccess), onError = std::move(onError)](const HttpResponse& r) {
                       if (r.isError) {
                           if (onError) onError();
                       } else if (onSuccess) {
                           onSuccess();
                       }
                   });
}

ChallengeData::ChallengeData(Http& http, const AppState& state, const Native& native, Random& random,
                             std::string host)
    : http_(http), state_(state), native_(native), random_(random), host_(std::move(host)) {}

void ChallengeData::load(OnSuccess onSuccess, OnFailure onFailure) {
    if (!state_.isLogin) {
        if (onFailure) onFailure();
        return;
    }
    // Fixed when the request goes out, so a later setSlot or a change of week does not affect the
    // pending answer.
    const int slot = slot_.value_or(weekSlotAt(native_, native_.nowEpochSeconds()));
    http_.get(
        GameServer::jsonUrl(host_, GameServer::kChallengeFile, random_),
        [slot, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](const HttpResponse& r) {
            auto fail = [&] {
                if (onFailure) onFailure();
            };
            if (r.isError) return fail();
            const nlohmann::json j = parseJsonCapped(r.body);
            // Slots count from 1 and the array from 0: slot 9 needs at least nine entries and
            // reads index 8.
            if (!j.is_array() || j.size() < static_cast<size_t>(slot)) return fail();
            const nlohmann::json& entry = j[static_cast<size_t>(slot - 1)];
            if (!DataValidator::challengeEntry(entry, slot).empty()) return fail();
            if (onSuccess) onSuccess(LevelRecordJson::level(entry));
        });
}

}  // namespace wok
