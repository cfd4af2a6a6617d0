#pragma once

#include <string>
#include <vector>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"

namespace wok {

class Engine;
class KitchenView;

// What lies on the kitchen's plate: the served dish as one group of layers at the plate, the
// fried egg on top of it, and the two garnishes beside it in the plate's layer.
class KitchenPlate {
public:
    KitchenPlate(Engine& engine, KitchenView& view) : engine_(engine), view_(view) {}

    // The dish's base and its serve layers, in place of any dish there was.
    void plateDish(const std::string& base, const std::vector<std::string>& ingredients);
    void addEgg();
    void addCracker();
    void addPickle();
    void garnishesToFront();
    // Takes everything off the plate.
    void clear();
    // Lets go of what is on the plate without removing it, as a new dish does.
    void forget();
    // The group a verdict stands on: the served dish, or an empty one at the plate.
    Group* verdictGroup();

    Group* serveGroup() const { return serveGroup_.get(); }
    Ref<Image> cracker() const { return cracker_; }
    Ref<Image> pickle() const { return pickle_; }

private:
    void addPicture(Ref<Image>& slot, const std::string& file, const std::string& name);
    Group* newGroup();

    Engine& engine_;
    KitchenView& view_;
    Ref<Group> serveGroup_;
    Ref<Image> cracker_, pickle_;
};

}  // namespace wok
