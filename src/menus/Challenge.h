#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ChallengeSource.h"
#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The weekly challenge card: this week's task, the dish, the player's best
// time and the play button, locked for an hour after a run.
class Challenge final : public Scene {
public:
    static constexpr const char* kName = "Challenge";
    static constexpr int64_t kCooldownMs = 3600000;
    static constexpr double kPanelW = 480, kPanelH = 320;
    static constexpr const char* kHelp = "Just cook!\n No need to serve the customers";

    Challenge(MenuDeps deps, ChallengeSource& source) : deps_(deps), source_(source) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // Loads this week's entry and builds the card from it.
    void update();
    // Removes every picture of the overlay. Nothing calls it: closing discards the overlay.
    void free();

    // The question for a week's first base and order count; "" for an unknown base.
    static std::string question(const std::string& base, size_t orders);
    // The cooldown left, in ms, `elapsedS` seconds after the mark, held within [0, one hour].
    static int64_t remainingMs(int64_t elapsedS);
    // "hh:mm:ss" of whole seconds of `ms`.
    static std::string clockText(int64_t ms);

private:
    void loaded(const LevelRecord& entry);
    void loadFailed();
    void requestBestTime();
    void buildDish(const std::string& base);
    void tick();
    void close();
    InfoPopup& popup();

    MenuDeps deps_;
    ChallengeSource& source_;
    std::optional<LevelRecord> entry_;
    Ref<Group> panel_;
    Ref<Group> dish_;
    Ref<Text> question_, best_, countdown_;
    std::unique_ptr<PressButton> play_;
    std::vector<std::unique_ptr<PressButton>> buttons_;
    int listener_ = 0;
};

}  // namespace wok
