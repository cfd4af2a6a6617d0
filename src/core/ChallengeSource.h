#pragma once

#include <functional>

#include "core/LevelRecord.h"

namespace wok {

// This week's challenge entry from the game server: onSuccess with the entry,
// or onFailure (no login, network, an answer that is no challenge file).
class ChallengeSource {
public:
    virtual ~ChallengeSource() = default;
    virtual void load(std::function<void(const LevelRecord&)> onSuccess, std::function<void()> onFailure) = 0;
};

}  // namespace wok
