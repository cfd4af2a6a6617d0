#pragma once

#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class AudioManager;
class Engine;
class Hud3;
class KitchenPlate;
class KitchenView;
class RestaurantPort;
struct SharedVars;

// The challenge's verdicts in the kitchen: a garnished plate goes to the judge, the verdict's
// mark stands over the plate, and the judged plate slides away for the next.
class ChallengeJudge : public Living {
public:
    static constexpr double kVerdictWaitMs = 2000;
    static constexpr double kPlateSlideMs = 400, kGroupSlideMs = 500, kPlateRiseMs = 400;

    ChallengeJudge(Engine& engine, SharedVars& vars, AudioManager& audio, RestaurantPort& game,
                   KitchenView& view, KitchenPlate& plate, Hud3& hud);
    ~ChallengeJudge() override;
    ChallengeJudge(const ChallengeJudge&) = delete;
    ChallengeJudge& operator=(const ChallengeJudge&) = delete;

    // A challenge plate with both garnishes goes to the judge.
    void checkChallengePlate();
    void challengeNextCook(bool correct);
    // The challenge's time, at most its limit; the clock stops.
    double challengeCompleted();

private:
    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    RestaurantPort& game_;
    KitchenView& view_;
    KitchenPlate& plate_;
    Hud3& hud_;
    TimerHandle verdictTimer_;
};

}  // namespace wok
