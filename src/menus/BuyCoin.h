/*
 * Declares the overlay that trades gems for coins: create() builds a card per pack, a tap leads
 * through exchange() to pay(), and popup() supplies the questions and alerts.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/RewardData.h"
#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The coin exchange overlay: four coin packs bought with gems.
class BuyCoin final : public Scene {
public:
    static constexpr const char* kName = "BuyCoin";
    static constexpr double kPanelW = 480, kPanelH = 320;
    static constexpr double kColumnGap = 150, kRowGap = 140;

    explicit BuyCoin(MenuDeps deps) : deps_(deps) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // The confirmation text of a pack.
    static std::string confirmText(const CoinPackRecord& pack);

private:
    // `index` counts from 1 and only names the card's picture; x and y are offsets from the
    // panel's centre.
    void addCard(const CoinPackRecord& pack, int index, double x, double y);
    void exchange(const CoinPackRecord& pack);
    void pay(const CoinPackRecord& pack);
    InfoPopup& popup();

    MenuDeps deps_;
    Ref<Group> panel_;
    std::vector<std::unique_ptr<PressButton>> buttons_;
};

}  // namespace wok
