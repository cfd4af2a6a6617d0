#pragma once

#include <cstdint>

#include "platform/display/Node.h"
#include "platform/tween/Tweens.h"

namespace wok {

class AppServices;
class AudioManager;
class Engine;
struct SharedVars;

// The stage map's top bar: the achievement button with its alert, the coin
// counter with its "+" (the coin exchange) and the gem counter.
class Hud1 : public Living {
public:
    static constexpr double kGap = 32;
    static constexpr double kHeight = 48;
    static constexpr double kCentreDown = 0.4;  // of the height, below the top edge
    static constexpr double kSlideMs = 400;
    static constexpr double kOverlayFadeMs = 400;
    static constexpr const char* kAchievementMenu = "AchievementMenu";
    static constexpr const char* kBuyCoin = "BuyCoin";

    Hud1(Engine& engine, SharedVars& vars, AudioManager& audio, AppServices& services);
    ~Hud1() override;

    Group& create(Node& parent);
    void setCoin(int64_t n);
    void setGem(int64_t n);
    void updateAchievement(bool show);
    void show(bool show);
    void free();

    Group* group() const { return group_.get(); }
    double homeY() const;
    bool alertShown() const;

private:
    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    AppServices& services_;
    Ref<Group> group_;
    Ref<Image> alert_;
    Ref<Text> coin_, gem_;
    TweenHandle slide_;
};

}  // namespace wok
