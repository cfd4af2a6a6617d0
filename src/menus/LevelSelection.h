/*
 * Declares the level list together with the measures its layout, paging and touch handling share.
 * The numbers depend on one another, so a change to one usually means changing its partners.
 */
#pragma once

#include <array>

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"

namespace wok {

// The level list of the chosen stage: 36 buttons on three pages of twelve,
// flipped by a vertical swipe; shown over the level scene.
class LevelSelection : public Scene {
public:
    static constexpr const char* kName = "LevelSelection";
    static constexpr int kLevels = 36, kPerPage = 12, kPages = 3;
    // A page is three rows of 72, so 216 high. kMinY is the list's y on the last page: -(3 - 1) *
    // 216.
    static constexpr double kColumnGap = 92, kRowGap = 72, kPageH = 216, kMinY = -432;
    static constexpr double kButton = 72;
    // The least vertical distance between press and release that flips a page; anything shorter is
    // a tap or a return.
    static constexpr double kSwipe = 48;
    static constexpr double kSettleMs = 200, kReturnMs = 50, kThumbMs = 200;
    // The 200-unit track less the 50-unit thumb.
    static constexpr double kThumbTravel = 150;
    static constexpr double kPanelW = 480, kPanelH = 380;
    static constexpr double kStartFadeMs = 500, kFadeMs = 400;
    static constexpr double kMaskScaleX = 1.65, kMaskScaleY = 0.86;

    explicit LevelSelection(MenuContext& ctx);

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;

    void update();
    // For tests.
    int page() const { return page_; }
    double listY() const;
    double thumbOffset() const;
    int currentLevel() const { return current_; }
    int highestCompleted() const { return completed_; }

private:
    struct Button {
        Ref<Group> group;
        bool enabled = false;
    };
    bool onList(Node& n, const TouchEvent& e, int level);
    void settle(double listMs);
    void placeThumb(double ms);
    void startLevel(int level, bool guide);
    void back();

    MenuContext& ctx_;
    // Level k is at index k - 1.
    std::array<Button, kLevels> buttons_;
    Ref<Group> list_;
    TweenHandle listTween_;
    Ref<Image> thumb_;
    Ref<Text> header_;
    double thumbTop_ = 0;
    int page_ = 0;
    // The open level, or 0 when there is none.
    int current_ = 0;
    int completed_ = 0;
    double pressY_ = 0, grab_ = 0;
};

}  // namespace wok
