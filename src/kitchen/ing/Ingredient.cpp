/*
 * Holds what the kinds share: building layers, changing frames, the burnt layer's endless pulse
 * and the final burn. Helpers reach layers through weak references in the kind's state and skip
 * those that are gone. The pulse is a chain of tweens, each half starting the next from its
 * completion, with st.pulses recording which layer each half runs on. Stirring pauses that chain,
 * while burning and freeing cancel it.
 */
#include "kitchen/ing/Ingredient.h"

#include <algorithm>
#include <stdexcept>

#include "kitchen/KitchenTween.h"
#include "platform/loop/Engine.h"

namespace wok::ing {

Sequence seqRange(const std::string& name, int first, int last, double time, int loops) {
    Sequence s{name, {}, time, loops};
    // Both ends are included and the range may run backwards: 25 to 14 gives twelve frames, 25
    // first. Equal ends give one frame.
    const int step = last >= first ? 1 : -1;
    for (int f = first;; f += step) {
        s.frames.push_back(f);
        if (f == last) break;
    }
    return s;
}

Sequence seqFrames(const std::string& name, std::vector<int> frames, double time, int loops) {
    return Sequence{name, std::move(frames), time, loops};
}

// st_ is declared before kindId_, so kind() reads the id before it is moved from. The reference
// stays valid as kinds are added, since a std::map does not move its elements.
Ingredient::Ingredient(IngredientContext& ctx, std::string kindId)
    : ctx_(ctx), st_(ctx.kind(kindId)), tags_(ctx.tags), kindId_(std::move(kindId)),
      owned_(std::make_unique<Group>()) {
    owned_->name = "ing." + kindId_;
    // This weak reference keeps group() working after takeGroup() has handed the ownership away.
    group_ = owned_->ref<Group>();
}

Ingredient::~Ingredient() = default;

Sprite& Ingredient::addLayer(const std::string& sheet, const std::vector<Sequence>& seqs,
                             const std::string& seq, bool visible) {
    // A missing or broken sheet draws nothing; the dish still cooks.
    auto sprite = ctx_.engine.makeSprite("ing/" + sheet, seqs);
    sprite->anchorX = 0.5;
    sprite->anchorY = 1;
    sprite->visible = visible;
    sprite->setSequence(seq);
    sprite->setFrame(1);
    Sprite& s = *sprite;
    if (Group* g = group_.get()) g->insert(std::move(sprite));
    return s;
}

void Ingredient::showFrame(const Ref<Sprite>& layer, int frame) {
    if (Sprite* s = layer.get()) s->setFrame(frame);
}

void Ingredient::useSequence(const Ref<Sprite>& layer, const std::string& seq, int frame) {
    if (Sprite* s = layer.get()) {
        s->setSequence(seq);
        s->setFrame(frame);
    }
}

void Ingredient::removeLayer(Ref<Sprite>& layer) {
    if (Sprite* s = layer.get(); s && s->parent()) s->removeSelf();
    // Forgetting the layer turns later showFrame and useSequence calls on it into no-ops.
    layer.reset();
}

void Ingredient::setScale(double sx, double sy) {
    if (Group* g = group_.get()) {
        g->xScale = sx;
        g->yScale = sy;
    }
}

void Ingredient::clearLayers() {
    if (Group* g = group_.get()) g->clear();
    st_.raw.reset();
    st_.cooked.reset();
    st_.burnt.reset();
}

void Ingredient::free() { clearLayers(); }

bool Ingredient::pulsing(IngredientContext& ctx, KindState& st, const Sprite* layer) {
    const Tweens& tweens = ctx.engine.tweens();
    // Prune finished halves and dead sprites first. The chain depends on this: a half that has
    // just completed must not count as a running pulse, or its successor would never start.
    std::erase_if(st.pulses, [&](const auto& p) { return !p.first.get() || !tweens.isActive(p.second); });
    return std::any_of(st.pulses.begin(), st.pulses.end(),
                       [&](const auto& p) { return p.first.get() == layer; });
}

void Ingredient::blinkLoop(IngredientContext& ctx, KindState& st, double peak) {
    Sprite* b = st.burnt.get();
    if (!b || pulsing(ctx, st, b)) return;
    b->visible = true;
    // Each round starts from the same low alpha, wherever the last one ended.
    b->alpha = 0.01;
    pulseHalf(ctx, st, *b, peak, true);
}

void Ingredient::pulseHalf(IngredientContext& ctx, KindState& st, Sprite& layer, double peak, bool up) {
    // With peak 0.2, one round is 500 ms up to 0.2 and 500 ms down to 0.01; the down half then
    // goes back through blinkLoop.
    TweenSpec half = tweenSpec({{Prop::Alpha, up ? peak : 0.01}}, 500, kBlink);
    half.onComplete = [&ctx, &st, peak, up] {
        // This half is over; another completion of the frame may have started
        // the pulse on the kind's layer already.
        Sprite* b = st.burnt.get();
        if (!b || pulsing(ctx, st, b)) return;
        if (up) pulseHalf(ctx, st, *b, peak, false);
        else blinkLoop(ctx, st, peak);
    };
    // The handle is stored with its sprite so that pulsing() can tell a running half from a
    // finished one.
    st.pulses.emplace_back(layer.ref<Sprite>(), ctx.tags.to(layer, std::move(half)));
}

void Ingredient::hideBurnt() {
    if (Sprite* b = st_.burnt.get()) {
        // Resuming the tag does not show the layer again; that happens when blinkLoop starts its
        // next round or burn() runs.
        b->visible = false;
        b->alpha = 0.01;
    }
    tags_.pause(kBlink);
}

bool Ingredient::burn(std::initializer_list<Ref<Sprite> KindState::*> gone) {
    // Comes before the layer check, so the pulses end even when this returns false.
    tags_.cancel(kBlink);
    Sprite* b = st_.burnt.get();
    if (!b) return false;
    b->visible = true;
    TweenSpec fade = tweenSpec({{Prop::Alpha, 1.0}}, 500, kOver);
    // The list is copied into a vector because an initializer_list's array does not outlive the
    // call. Member pointers let the completion remove whichever layers the kind holds by then.
    fade.onComplete = [&st = st_, layers = std::vector(gone)] {
        for (auto layer : layers) removeLayer(st.*layer);
    };
    tags_.to(*b, std::move(fade));
    return true;
}

void PulsingIngredient::free() {
    Ingredient::free();
    tags_.cancel(kBlink);
}

}  // namespace wok::ing
