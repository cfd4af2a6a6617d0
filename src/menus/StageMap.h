#pragma once

#include <array>
#include <functional>

#include "platform/display/Node.h"
#include "platform/loop/Ref.h"
#include "platform/particle/Emitter.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok {

class Engine;

// Where a marker stands on the map picture (1200 x 720), its bottom centre.
struct MarkerAnchor {
    double x, y;
};

// The map as it is drawn: its picture covering the screen, a marker for each stage and Free
// Cook (a locked one shows its lock and takes no touch), Free Cook's firework, the video
// offer's gem, and the challenge's icon with its confetti.
class StageMap {
public:
    static constexpr double kMapW = 1200, kMapH = 720;
    static constexpr double kMarkerTouch = 100;
    static constexpr int kMarkers = 4;  // stages 1-3 and Free Cook
    static constexpr int kFreeCook = 4;
    // Stages 1-3, Free Cook, the challenge, the video offer.
    static constexpr std::array<MarkerAnchor, 6> kAnchors{
        {{400, 610}, {520, 480}, {660, 610}, {800, 480}, {900, 612}, {590, 548}}};

    explicit StageMap(Engine& engine) : engine_(engine) {}
    StageMap(const StageMap&) = delete;
    StageMap& operator=(const StageMap&) = delete;

    // Builds the map in `view`: a marker's touch area goes to `markerTapped`, and
    // `control(node, grow)` makes the gem and the challenge's icon controls.
    Group& build(Group& view, std::function<void(Node&)> markerTapped,
                 const std::function<void(Node&, double grow)>& control);

    Point anchorOnScreen(int marker) const;  // 1..6 as kAnchors
    // The marker (1-4) whose touch area `area` is; 0 for none.
    int markerOf(const Node& area) const;
    void enableMarkers();
    void disableMarker(int index) { markers_[index - 1].enabled = false; }
    bool markerEnabled(int index) const { return markers_[index - 1].enabled; }
    void showLock(int index, bool shown);
    bool lockShown(int index) const;
    // The gem plays where it is shown; hidden, it stands still.
    void playGem();
    void hideGem();
    void showGem(bool shown);
    void showChallenge(bool shown);
    Group* group() const { return map_.get(); }

private:
    struct Marker {
        Ref<Group> group;
        Ref<Image> lock;
        Ref<Rect> area;
        bool enabled = true;
    };
    void buildMarker(Group& map, int index);
    double scale() const;

    Engine& engine_;
    std::function<void(Node&)> markerTapped_;
    Ref<Group> map_;
    std::array<Marker, kMarkers> markers_;
    Ref<Image> challenge_;
    Ref<Sprite> gem_;
    Ref<Emitter> firework_, confetti_;
};

}  // namespace wok
