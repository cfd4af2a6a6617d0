#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuKit.h"
#include "platform/scene/Scene.h"

namespace wok {

// The achievement list overlay: one card per achievement of the file, in a
// window of three rows that is dragged vertically; a waiting reward is
// collected with the card's button.
class AchievementMenu final : public Scene {
public:
    static constexpr const char* kName = "AchievementMenu";
    static constexpr double kPanelW = 480, kPanelH = 380;
    static constexpr double kInnerW = 416, kInnerH = 248, kInnerY = 12;
    static constexpr double kRow = 72;
    static constexpr double kThumbTravel = 150;
    static constexpr double kPageMove = 48;

    struct Entry {
        std::string id;
        std::string req_str;
        long long reward = 0;
        std::string reward_type;
    };

    explicit AchievementMenu(MenuDeps deps) : deps_(deps) {}

    void create(const nlohmann::json& params) override;
    void willShow(const nlohmann::json& params) override;
    void willHide() override;

    // Sets every card from the badge map, the list at the top.
    void update();

    // The state a card shows: the map's, or collected (2) for an id it lacks.
    static int cardState(const std::map<std::string, int>& badges, const std::string& id);
    // The thumb's offset from the track's top for the list at `y` with `n` cards.
    static double thumbFor(double y, size_t n);

    double listY() const;
    double thumbOffset() const;
    int currentRow() const { return row_; }

private:
    struct Card {
        Entry entry;
        Ref<Group> group;
        Ref<Node> picture;
        Ref<Node> collect;
        Ref<Node> collected;
        bool enabled = false;
    };
    void addCard(const Entry& e, size_t index);
    void setCard(Card& c, int state);
    void collect(Card& c);
    bool onList(const TouchEvent& e);
    void slideTo(int row, double listMs);
    void placeThumb(double y, double ms);
    double minY() const { return -kRow * (static_cast<double>(cards_.size()) - 1); }
    void close();

    MenuDeps deps_;
    std::vector<std::unique_ptr<Card>> cards_;
    Ref<Group> list_;
    Ref<Node> thumb_;
    double thumbTop_ = 0;
    std::unique_ptr<PressButton> back_;
    Point press_;
    double dragOffset_ = 0;
    int row_ = 0;
};

}  // namespace wok
