#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kitchen/ing/Ingredient.h"
#include "kitchen/ing/IngredientContext.h"
#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;
class KitchenHooks;
class Random;
struct SharedVars;

// The contents of the wok: one ingredient item per ingredient put in, stacked
// in one group. It records what went in, publishes it in the dish record,
// relays stirring, stir end and burning to every item, and once the dish is
// done lets the player drag the whole stack onto the plate.
class Ingredients : public Living {
public:
    Ingredients(Engine& engine, SharedVars& vars, KitchenHooks& hooks, Random& random);
    ~Ingredients() override;
    Ingredients(const Ingredients&) = delete;
    Ingredients& operator=(const Ingredients&) = delete;

    // Makes the empty group under `parent` at (x, y), its home.
    Group& create(Node& parent, double x, double y);
    // A new dish: clears the wok and publishes an empty `ingredients`.
    void init();
    // Clears the wok like init, keeping `ingredients`; back to the kitchen scale.
    void reset();
    // The kitchen's screen scale: the stack's size at rest, and the base of its drag sizes.
    void setKitchenScale(double s) { scale_ = s; }

    void add(const std::string& id);
    // Takes every item with that id out of the wok; the recorded ids stay.
    void removeSomeItems(const std::string& id);
    // Every item steps once, unless `value` is the value passed last.
    void stirring(double value);
    void unstir();
    void overcooked();
    // Arms the drag of the finished stack onto `plate`.
    void done(Node& plate);
    // The last recorded id of this dish.
    std::optional<std::string> getCurrIng() const;
    // Every item gets free; the lists stay.
    void free();

    // Times each id was put in this dish, 1 or 2.
    std::map<std::string, int> nPlaced;

    Group* group() const { return group_.get(); }
    bool enabled() const { return enable_; }
    const std::vector<std::string>& ids() const { return ids_; }
    const std::string& baseId() const { return baseId_; }
    // Ids of the items now in the wok, in stacking order of the list.
    std::vector<std::string> itemIds() const;
    const std::vector<std::unique_ptr<ing::Ingredient>>& items() const { return items_; }

    bool onPlateDrag(Node& node, const TouchEvent& ev);

private:
    void clearWok();
    void publish();

    Engine& engine_;
    SharedVars& vars_;
    KitchenHooks& hooks_;
    Random& random_;
    std::unique_ptr<ing::IngredientContext> ctx_;

    Ref<Group> group_;
    double homeX_ = 0, homeY_ = 0;
    bool enable_ = false;
    std::vector<std::unique_ptr<ing::Ingredient>> items_;
    std::vector<std::string> ids_;
    ing::Ingredient* base_ = nullptr;
    std::string baseId_;
    Ref<Node> plate_;
    double lastStir_ = -1;
    bool dragging_ = false;
    double scale_ = 1;
    TweenHandle glide_;  // the return after a missed drop
};

}  // namespace wok
