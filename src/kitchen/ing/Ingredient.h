#pragma once

#include <concepts>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kitchen/ing/IngredientContext.h"
#include "platform/display/Node.h"
#include "platform/sprite/SpriteSheet.h"

namespace wok::ing {

// One ingredient in the wok, drawn by up to three sprite layers in its own
// group. The layers and the stir counter belong to the kind (KindState), so a
// second item of a kind takes them over. Every operation the wok sends is here;
// a kind overrides those it needs.
class Ingredient : public Living {
public:
    Ingredient(IngredientContext& ctx, std::string kindId);
    ~Ingredient() override;
    Ingredient(const Ingredient&) = delete;
    Ingredient& operator=(const Ingredient&) = delete;

    // "ing." followed by the id.
    std::string kindName() const { return "ing." + kindId_; }
    const std::string& kindId() const { return kindId_; }
    // The id the wok recorded on the item.
    std::string id;

    Group* group() const { return group_.get(); }
    // Hands the group to the wok, which puts it in its own group.
    std::unique_ptr<Group> takeGroup() { return std::move(owned_); }

    virtual void create() = 0;
    virtual void start() {}
    virtual void stir() {}
    virtual void stop() {}
    virtual void over() {}
    virtual void free();
    virtual void pauseBlink() {}
    virtual void setSoy() {}
    virtual void ready() {}

protected:
    Sprite& addLayer(const std::string& sheet, const std::vector<Sequence>& seqs, const std::string& seq,
                     bool visible);
    static void showFrame(const Ref<Sprite>& layer, int frame);
    static void useSequence(const Ref<Sprite>& layer, const std::string& seq, int frame = 1);
    static void removeLayer(Ref<Sprite>& layer);
    void setScale(double sx, double sy);
    // Removes the group's children and forgets the kind's layers.
    void clearLayers();

    // The burnt layer's pulse: from 0.01 up to `peak` and back, 500 ms each,
    // "blink_anim", again and again. Each half goes to the kind's burnt layer
    // as it is when the half starts. A layer has at most one pulse: starting
    // it on a layer that pulses does nothing, and a half that ends on a layer
    // the kind no longer shows stops there when the kind's layer has a pulse.
    static void blinkLoop(IngredientContext& ctx, KindState& st, double peak);
    // Hides the burnt layer at 0.01 and pauses every pulse: the end of a stir.
    void hideBurnt();
    // Shows the burnt layer and fades it in over 500 ms ("over_anim"), which
    // then removes the kind's `gone` layers; every pulse ends. False when the
    // kind has no burnt layer (then nothing happens).
    bool burn(std::initializer_list<Ref<Sprite> KindState::*> gone);

    // Wraps a sprite event so it does nothing once the wok's shared state is
    // gone: a sprite's handler has no owner (the tags' completions have theirs).
    template <class F>
    auto guarded(F f) {
        return [ life = ctx_.lifeToken(),
                 f ](auto&&... args) mutable requires std::invocable<F&, decltype(args)...> {
            if (!life.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    IngredientContext& ctx_;
    KindState& st_;
    TweenTags& tags_;

private:
    static void pulseHalf(IngredientContext& ctx, KindState& st, Sprite& layer, double peak, bool up);
    static bool pulsing(IngredientContext& ctx, KindState& st, const Sprite* layer);
    std::string kindId_;
    std::unique_ptr<Group> owned_;
    Ref<Group> group_;
};

// A kind with a burnt layer that pulses: any stir pauses every pulse and the
// stir's end resumes them.
class PulsingIngredient : public Ingredient {
public:
    using Ingredient::Ingredient;
    void stop() override { tags_.resume(kBlink); }
    void pauseBlink() override { tags_.pause(kBlink); }
    void free() override;
};

// Sequences of a sheet's frames.
Sequence seqRange(const std::string& name, int first, int last, double time = 500, int loops = 0);
Sequence seqFrames(const std::string& name, std::vector<int> frames, double time = 500, int loops = 0);

}  // namespace wok::ing
