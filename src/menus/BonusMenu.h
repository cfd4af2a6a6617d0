#pragma once

#include <memory>
#include <vector>

#include "core/RewardData.h"
#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The daily bonus overlay: today's reward card and the next three days',
// greyed. Show it with {"day": n}; it credits today's reward as it opens.
class BonusMenu final : public Scene {
public:
    static constexpr const char* kName = "BonusMenu";
    static constexpr double kPanelW = 480, kPanelH = 320;
    static constexpr double kCardGap = 100;

    explicit BonusMenu(MenuDeps deps) : deps_(deps) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // Builds the four day cards for streak day `day` and credits today's reward.
    void update(int day);

private:
    void addCard(const BonusRewardRecord& r, int dayLabel, bool today, double x);
    void close();

    MenuDeps deps_;
    std::vector<BonusRewardRecord> rewards_;
    Ref<Group> panel_;
    Ref<Group> cards_;
    std::unique_ptr<PressButton> closeBtn_;
};

}  // namespace wok
