#pragma once

#include <functional>
#include <string>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class AudioManager;
class DishFlow;
class Engine;
class GameData;
class Ingredients;
class KitchenTutorial;
class KitchenView;
class Random;
struct SharedVars;

// The drag of one item out of the drawer: a copy follows the finger; dropped on the wok a bottle
// pours, anything else falls in, and a garnish goes onto the plate; dropped anywhere else the
// copy glides home.
class DrawerDrag : public Living {
public:
    struct Parts {
        KitchenView& view;
        DishFlow& dish;
        KitchenTutorial& tutorial;
        Ingredients& wok;
    };
    DrawerDrag(Engine& engine, SharedVars& vars, GameData& data, AudioManager& audio, Random& random,
               Parts parts);

    bool onIngredientTouch(Node& node, const TouchEvent& ev);
    // Puts a dragged copy back at once; the ended drag's remaining steps find it gone.
    void resetDragObject();
    bool dragging() const { return dragging_; }

private:
    void beginDrag(Node& hit, const TouchEvent& ev);
    void endDrag();
    void missDrop();
    void dropAction();
    void pour(double a, double angle, double pauseMs, std::function<void()> atTilt,
              std::function<void()> atEnd);
    void garnish(const std::string& id);
    void fall();
    void endOfDrag(bool switchOffItem);
    bool live(int gen) const { return gen == dragGen_ && dragging_; }

    Engine& engine_;
    SharedVars& vars_;
    GameData& data_;
    AudioManager& audio_;
    Random& random_;
    Parts p_;

    bool dragging_ = false;
    int dragGen_ = 0;
    std::string dragId_;
    Ref<Image> copy_;
    Ref<Image> hiddenPic_;
    Point home_;
};

}  // namespace wok
