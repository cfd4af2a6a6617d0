/*
 * Declares an overlay scene that keeps its eleven cards in one array, spread over two page groups,
 * with a money bar, two page buttons and an arrow beside them. Each card carries both its display
 * handles and the state behind them, and CardView offers a plain copy of the same facts to tests.
 */
#pragma once

#include <array>
#include <optional>
#include <string>

#include "menus/MenuContext.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

// The shop overlay: page 1 the five side dishes (buy, then three upgrades),
// page 2 the six equipment items. Show parameters: "showMoney" (default
// true) and "showGuide" (default false), applied once the overlay is built.
class Shop : public Scene {
public:
    static constexpr const char* kName = "Shop";
    static constexpr int kIngredients = 5, kEquipment = 6;
    static constexpr double kCardW = 128, kCardH = 112, kColumnGap = 140, kRowGap = 118;
    // With kCardH at 112 this comes to 44.8 units.
    static constexpr double kPointerRaise = 0.4;  // of the card's height
    static constexpr double kFadeMs = 400;

    explicit Shop(MenuContext& ctx);

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    void showMoney(bool show);
    void showGuide();
    void update();

    // For tests.
    struct CardView {
        std::string tapName, price, info, owned;
        bool buy = false, upgrade = false, coinIcon = false, gemIcon = false, enabled = false, grey = false;
    };
    CardView card(int element) const;  // 1..11
    // Empty when the pointer has no place, so test it before use.
    std::optional<Point> pointer() const { return pointer_; }
    bool arrowShown() const;
    int pageShown() const { return page_; }

private:
    struct Card {
        Ref<Group> group;
        Ref<Image> buy, upgrade, coin, gem, picture;
        Ref<Text> price, info, owned;
        std::string id;
        std::string tapName;
        int element = 0;
        int level = 0;
        bool enabled = true;
    };
    void buildCard(Card& c, int element, Point at, Node& page);
    void purchase(Card& c);
    void confirmIngredient(int element, Currency cur, int64_t price);
    void confirmEquipment(int element, Currency cur, int64_t price);
    void alert(Currency cur);
    void refreshBalances();
    void turn(int page);
    InfoPopup& popup();
    Currency currencyOf(const std::string& type) const;

    // Held by reference, so the context must outlive the overlay.
    MenuContext& ctx_;
    // 5 + 6 = 11 entries; element numbers start at 1, array indexes at 0.
    std::array<Card, kIngredients + kEquipment> cards_;
    std::array<Ref<Group>, 2> pages_;
    Ref<Group> money_;
    Ref<Text> coinText_, gemText_;
    Ref<Image> next_, prev_;
    Ref<Sprite> arrow_;
    std::optional<Point> pointer_;
    // Counts from 1, unlike the indexes of pages_.
    int page_ = 1;
};

}  // namespace wok
