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
#include "menus/StagePanel.h"
#include "menus/StageUnlock.h"
#include "platform/particle/Emitter.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

// Where a marker stands on the map picture (1200 x 720), its bottom centre.
struct MarkerAnchor {
    double x, y;
};

// The stage map: a marker per stage, Free Cook, the weekly challenge and the
// video offer; an info panel over the tapped marker; the side buttons and the
// top bar. Loaded at start and kept for the whole run. The panel and the
// stage's purchase are parts of their own.
class StageSelection : public Scene, public StageMapPort, public StageHud {
public:
    static constexpr const char* kName = "StageSelection";
    static constexpr double kMapW = 1200, kMapH = 720;
    static constexpr double kPanelW = StagePanel::kW, kPanelH = StagePanel::kH;
    static constexpr double kPanelAbove = StagePanel::kAbove;
    static constexpr double kMarkerTouch = 100;
    static constexpr double kOverlayFadeMs = 400;
    static constexpr double kMoveMs = StagePanel::kMoveMs;
    static constexpr double kMoveUp = 0.16;  // of the screen height
    static constexpr int kFreeCook = 4;
    // Stages 1-3, Free Cook, the challenge, the video offer.
    static constexpr std::array<MarkerAnchor, 6> kAnchors{
        {{400, 610}, {520, 480}, {660, 610}, {800, 480}, {900, 612}, {590, 548}}};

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
    Point anchorOnScreen(int marker) const;  // 1..6 as kAnchors
    bool panelOpen() const { return panel_.shown(); }
    bool markerEnabled(int index) const { return markers_[index - 1].enabled; }
    bool lockShown(int index) const;
    int selectedStage() const { return selectedStage_; }
    Selected selected() const { return selected_; }
    bool videoOffer() const { return videoOffer_; }
    const std::vector<StageCostRecord>& costs() const { return costs_; }

private:
    struct Marker {
        Ref<Group> group;
        Ref<Image> lock;
        Ref<Rect> area;
        bool enabled = true;
    };
    void buildMarker(Group& map, int index);
    void asButton(Node& n, double grow);
    void tapped(Node& n);
    void closePanel();
    void enableMarkers();
    void bannerRule();
    void playGem();
    void play();
    StageCostRecord price(int stage) const;
    void sideButton(const std::string& overlay);
    double mapScale() const;

    MenuContext& ctx_;
    Hud1 hud_;
    std::vector<StageCostRecord> costs_;
    Ref<Group> map_;
    std::array<Marker, 4> markers_;
    Ref<Image> challenge_;
    Ref<Sprite> gem_;
    Ref<Emitter> firework_, confetti_;
    StagePanel panel_;
    StageUnlock unlock_;
    double mapTargetY_ = 0;  // where the map stands once its move for the banner ends
    Selected selected_ = Selected::Stage;
    int selectedStage_ = 1;
    bool videoOffer_ = false;
    bool bannerAllowed_ = false;
};

}  // namespace wok
