#pragma once

#include "core/RestaurantPort.h"
#include "core/ResultRecord.h"

namespace wok {

// What the menus and overlays ask of the level scene, beside what the kitchen
// asks. Game implements it; menu tests use a recording stand-in.
class LevelScene : public RestaurantPort {
public:
    // Starts play in the mode of the shared flags (normal level, free cook, challenge).
    virtual void init() = 0;
    // Abandons the level.
    virtual void cancel() = 0;
    // Slides the top bar in or out.
    virtual void showHud(bool show) = 0;
    // Shows the background of the given stage.
    virtual void setBg(int stage) = 0;
    // Shows or closes the result overlay.
    virtual void showResult(bool show) = 0;
    // The record the result overlay shows; nullptr when there is none.
    virtual const ResultRecord* levelResult() const = 0;
    // Shows or hides the top bar's achievement alert.
    virtual void updateAchievement(bool show) = 0;
};

}  // namespace wok
