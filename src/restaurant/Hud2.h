#pragma once

#include <array>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/tween/Tweens.h"

namespace wok {

class AudioManager;
class Engine;
class KitchenPort;
class RestaurantPort;
struct SharedVars;

// What the level scene sets the bar to at level start.
struct HudRecord {
    double coin = 0;
    double max_coin = 0;
    int customer = 0;
};

// The top bar of a level at the cart: achievement and menu buttons, the
// objective bar with its stars, the customers left and the level. Wider than
// a 4:3 screen at full size, it is scaled down where the screen is narrower.
class Hud2 : public Living {
public:
    static constexpr double kGap = 32;  // between the pieces
    static constexpr double kHeight = 48;
    static constexpr double kTopInset = 4;
    static constexpr double kSideInset = 4;  // kept free on each side of a scaled bar
    static constexpr double kSlideMs = 400;
    static constexpr double kFillMs = 1000;
    static constexpr double kMinFill = 0.001;
    static constexpr double kObjectiveW = 216, kStarSize = 24;
    static constexpr double kOverlayFadeMs = 400;
    static constexpr double kCoinTargetX = 0.55;  // of the bar's width from its left edge
    static constexpr const char* kAchievementMenu = "AchievementMenu";
    static constexpr const char* kPauseMenu = "PauseMenu";

    Hud2(Engine& engine, SharedVars& vars, AudioManager& audio, RestaurantPort& game, KitchenPort& kitchen);
    ~Hud2() override;
    Hud2(const Hud2&) = delete;
    Hud2& operator=(const Hud2&) = delete;

    // Builds the bar in `parent` and slides it out of view.
    Group& create(Node& parent);
    void init(const HudRecord& record);
    // The fill and stars for the level's coins against max_coin.
    void setObjective(double coins, double max);
    const std::array<int, 3>& getStar() const { return stars_; }
    int getNStar() const { return nStar_; }
    void setCustomer(int n);
    void setLevel(int n);
    // Off: greyscale and deaf. Only the menu button can be disabled.
    void enableMenu(bool on);
    void updateAchievement(bool on);
    // Slides in (the alert mark then follows new_achieve) or out.
    void show(bool on);
    void free();

    Group* group() const { return group_.get(); }
    // Where the coin flight aims.
    Point coinTarget() const;
    // The bar's scale on this screen (1 where it fits).
    double barScale() const { return scale_; }
    double fillLength() const;
    bool alertShown() const;
    double shownY() const;
    double hiddenY() const;

private:
    void openAchievements();
    void openPauseMenu();
    Point pictureSize(const std::string& file, Point fallback) const;

    Engine& engine_;
    SharedVars& vars_;
    AudioManager& audio_;
    RestaurantPort& game_;
    KitchenPort& kitchen_;
    Ref<Group> group_;
    Ref<Image> achievement_, alert_, menu_;
    Ref<Rect> fill_;
    std::array<Ref<Image>, 3> starPics_;
    Ref<Text> customers_, level_;
    TweenHandle fillTween_, slideTween_;
    std::array<int, 3> stars_{0, 0, 0};
    int nStar_ = 0;
    bool menuEnabled_ = true;
    double scale_ = 1;
};

}  // namespace wok
