#include "kitchen/ing/IngredientContext.h"

#include <algorithm>

#include "platform/loop/Engine.h"

namespace wok::ing {

IngredientContext::IngredientContext(Engine& e, DishRecord& d) : engine(e), dish(d), tags(e.tweens()) {}

std::vector<TweenHandle>& TweenTags::live(const std::string& tag) {
    auto& v = handles_[tag];
    v.erase(std::remove_if(v.begin(), v.end(), [&](TweenHandle h) { return !tweens_.isActive(h); }), v.end());
    return v;
}

TweenHandle TweenTags::to(Node& target, TweenSpec spec) {
    const std::string tag = spec.tag;
    TweenHandle h = tweens_.to(target, std::move(spec));
    if (!tag.empty()) live(tag).push_back(h);
    return h;
}

void TweenTags::pause(const std::string& tag) {
    for (auto h : live(tag)) tweens_.pause(h);
}

void TweenTags::resume(const std::string& tag) {
    for (auto h : live(tag)) tweens_.resume(h);
}

void TweenTags::cancel(const std::string& tag) {
    auto v = live(tag);
    handles_[tag].clear();
    for (auto h : v) tweens_.cancel(h);
}

size_t TweenTags::active(const std::string& tag) { return live(tag).size(); }

}  // namespace wok::ing
