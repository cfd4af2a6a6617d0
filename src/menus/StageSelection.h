#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/StageCost.h"
#include "core/StageMapPort.h"
#include "menus/Hud1.h"
#include "menus/MenuContext.h"
#include "menus/StageHud.h"
#include "menus/StageMap.h"
#include "menus/StagePanel.h"
#include "menus/StageUnlock.h"
#include "platform/scene/Scene.h"

namespace wok {

// The stage map: a marker per stage, Free Cook, the weekly challenge and the
// video offer; an info panel over the tapped marker; the side buttons and the
// top bar. Loaded at start and kept for the whole run. The map's drawing, the
// panel and the stage's purchase are parts of their own.
class StageSelection : public Scene, public StageMapPort, public StageHud {
public:
    static constexpr const char* kName = "StageSelection";
    static constexpr double kMapW = StageMap::kMapW, kMapH = StageMap::kMapH;
    static constexpr double kPanelW = StagePanel::kW, kPanelH = StagePanel::kH;
    static constexpr double kPanelAbove = StagePanel::kAbove;
    static constexpr double kMarkerTouch = StageMap::kMarkerTouch;
    static constexpr double kOverlayFadeMs = 400;
    static constexpr double kMoveMs = StagePanel::kMoveMs;
    static constexpr double kMoveUp = 0.16;  // of the screen height
    static constexpr int kFreeCook = StageMap::kFreeCook;
    static constexpr std::array<MarkerAnchor, 6> kAnchors = StageMap::kAnchors;

    enum class Selected { Stage, Video, Challenge };

    explicit StageSelection(MenuContext& ctx);
    ~StageSelection() override;

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void didShow(const nlohmann::json& params) override;
    void willHide() override;

    void update();
    // A nullopt count stays as it is.
    void updateHud(std::optional<int64_t> coin, std::optional<int64_t> gem) override;
    void updateHud(long long coin, long long gem) override {
        updateHud(std::optional<int64_t>(coin), std::optional<int64_t>(gem));
    }
    void updateAchievement(bool flag) override;
    void showVideoAds() override;
    void moveup(bool up, std::function<void()> onComplete = {}) override;
    void showPanel(int index);
    void showAdsPanel(double x, double y);
    void showChallengePanel(double x, double y);
    void showChallenge();
    void showHud();
    // Nothing to do: kept for the screens that name it.
    void resetConfirm() {}
    // Nothing on the map shows achievements but the top bar: no-op.
    void showAchievement(bool) {}

    // For tests and the layout check.
    Hud1& hud() { return hud_; }
    Point anchorOnScreen(int marker) const { return map_.anchorOnScreen(marker); }  // 1..6 as kAnchors
    bool panelOpen() const { return panel_.shown(); }
    bool markerEnabled(int index) const { return map_.markerEnabled(index); }
    bool lockShown(int index) const { return map_.lockShown(index); }
    int selectedStage() const { return selectedStage_; }
    Selected selected() const { return selected_; }
    bool videoOffer() const { return videoOffer_; }
    const std::vector<StageCostRecord>& costs() const { return costs_; }

private:
    void asButton(Node& n, double grow);
    void tapped(Node& n);
    void closePanel();
    void bannerRule();
    void play();
    StageCostRecord price(int stage) const;
    void sideButton(const std::string& overlay);

    MenuContext& ctx_;
    Hud1 hud_;
    std::vector<StageCostRecord> costs_;
    StageMap map_;
    StagePanel panel_;
    StageUnlock unlock_;
    double mapTargetY_ = 0;  // where the map stands once its move for the banner ends
    Selected selected_ = Selected::Stage;
    int selectedStage_ = 1;
    bool videoOffer_ = false;
    bool bannerAllowed_ = false;
};

}  // namespace wok
