#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/Ref.h"
#include "platform/sprite/SpriteSheet.h"
#include "platform/tween/Tweens.h"

namespace wok {

class Engine;
struct DishRecord;

namespace ing {

// Tween tags shared by every item of every kind. Pausing acts on the tweens
// of the tag running now, not on later ones (a soy poured after a paused
// browning must still fade to 0.4), so the tag pause is not the sticky one.
// Every completion belongs to `owner`, the wok's shared state.
class TweenTags {
public:
    TweenTags(Tweens& tweens, Owner owner) : tweens_(tweens), owner_(std::move(owner)) {}
    TweenHandle to(Node& target, TweenSpec spec) {
        spec.owner = owner_;
        return tweens_.to(target, std::move(spec));
    }
    void pause(const std::string& tag) { tweens_.pauseRunning(tag); }
    void resume(const std::string& tag) { tweens_.resumeRunning(tag); }
    void cancel(const std::string& tag) { tweens_.cancelTag(tag); }

private:
    Tweens& tweens_;
    Owner owner_;
};

inline constexpr const char* kBlink = "blink_anim";
inline constexpr const char* kCook = "cook_anim";
inline constexpr const char* kStirTag = "stir_anim";
inline constexpr const char* kOver = "over_anim";

// Held once per kind: a second item of a kind takes these over.
struct KindState {
    Ref<Sprite> raw;  // also the main layer of the chili and the one layer of oil, water and soy
    Ref<Sprite> cooked;
    Ref<Sprite> burnt;
    int counter = 1;
    bool stirReady = false;  // the egg's
    // The burnt-layer pulse halves running now, at most one per layer (a
    // second item's layer pulses while the first one's last half ends).
    std::vector<std::pair<Ref<Sprite>, TweenHandle>> pulses;
};

// What the items of the wok share: the engine, the dish record, the tags and
// the per-kind state. Its life token owns the tags' completions, so one due
// after the wok contents are gone does nothing.
class IngredientContext : public Living {
public:
    IngredientContext(Engine& engine, DishRecord& dish);
    Engine& engine;
    DishRecord& dish;
    TweenTags tags;
    KindState& kind(const std::string& id) { return kinds_[id]; }

private:
    std::map<std::string, KindState> kinds_;
};

}  // namespace ing
}  // namespace wok
