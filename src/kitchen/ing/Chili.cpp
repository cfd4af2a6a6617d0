/*
 * Draws chili from two layers of the spice sheet and steps both with the kind's counter. start()
 * rests each layer on a one-frame sequence; the first stir() switches to the six-frame ones.
 */
#include "kitchen/ing/Chili.h"

namespace wok::ing {

namespace {
std::vector<Sequence> sequences() {
    // Both stir sequences hold six frames, matching the wrap in stir(). Counter 4 picks sheet
    // frame 12 for the main layer and 16 for the burnt one.
    return {seqFrames("start_1", {8}, 200, 1), seqFrames("start_2", {15}, 200, 1), seqRange("anim_1", 9, 14),
            seqFrames("anim_2", {19, 20, 21, 16, 17, 18})};
}
}  // namespace

void Chili::create() {
    const auto seqs = sequences();
    st_.raw = addLayer("spice", seqs, "start_1", true).ref<Sprite>();
    st_.cooked.reset();
    st_.burnt = addLayer("spice", seqs, "start_2", false).ref<Sprite>();
    setScale(0.9, 0.8);
}

void Chili::start() {
    st_.counter = 1;
    if (Sprite* m = st_.raw.get()) {
        m->setSequence("start_1");
        m->play();
    }
    if (Sprite* b = st_.burnt.get()) {
        b->visible = false;
        b->setSequence("start_2");
        b->play();
    }
}

void Chili::stir() {
    useSequence(st_.raw, "anim_1", st_.counter);
    useSequence(st_.burnt, "anim_2", st_.counter);
    st_.counter = st_.counter >= 6 ? 1 : st_.counter + 1;
    hideBurnt();
}

// The main layer goes only once the burnt one has faded in.
void Chili::over() { burn({&KindState::raw}); }

void Chili::free() {
    PulsingIngredient::free();
    tags_.cancel(kOver);
}

}  // namespace wok::ing
