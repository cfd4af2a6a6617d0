#pragma once

#include <string>
#include <vector>

#include "core/LevelRecord.h"
#include "core/RestaurantPort.h"

namespace wok {

class AudioManager;
class GameData;
class KitchenPort;
class SceneManager;
struct SharedVars;

// Plays the restaurant's part until the restaurant scene exists: starts free
// cook and guided levels, picks each next dish, empties the plate, enters the
// kitchen as a cart tap does, and records every call the kitchen makes.
class RestaurantStandIn final : public RestaurantPort {
public:
    RestaurantStandIn(SceneManager& scenes, SharedVars& vars, const GameData& data, AudioManager& audio)
        : scenes_(scenes), vars_(vars), data_(data), audio_(audio) {}

    // The kitchen, once its scene exists.
    void attach(KitchenPort* kitchen) { kitchen_ = kitchen; }

    // Starts play in the mode of the shared flags: free cook goes straight to
    // the kitchen; a normal level prepares its first dish with `guide`.
    void init(const GuideRecord& guide = {});
    // The cart tap: enters the kitchen; served tells that a plate was handed over.
    void enterKitchen(bool served);
    // The stand-in cart's own tap: a plate brought back ready counts as handed over.
    void cartTap();

    void newCook() override;
    void serving(bool ready) override;
    void servingView() override;
    void resetServe() override;
    void pause() override;
    void resume() override;
    void updateChallenge() override;
    void resetChallenge() override;

    // Every call, by name: "serving(true)", "servingView", ...
    std::vector<std::string> calls;
    // The verdict updateChallenge hands the kitchen for the next judged plate.
    bool nextVerdict = true;

private:
    SceneManager& scenes_;
    SharedVars& vars_;
    const GameData& data_;
    AudioManager& audio_;
    KitchenPort* kitchen_ = nullptr;
    GuideRecord guide_;
    bool guidesLeft_ = false;
    int guidedCount_ = 1;
    bool plateReady_ = false;
};

}  // namespace wok
