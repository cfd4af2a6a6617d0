/*
 * Serves box reads and writes from maps, with switches that make opens or saves fail on demand.
 */
#include "platform/test/store/MemoryKeyValueStore.h"

namespace wok {

const nlohmann::json* MemoryKeyValueStore::stored(const std::string& box) const {
    auto it = stored_.find(box);
    return it == stored_.end() ? nullptr : &it->second;
}

int MemoryKeyValueStore::saveCount(const std::string& box) const {
    auto it = saves_.find(box);
    return it == saves_.end() ? 0 : it->second;
}

KeyValueStore::Loaded MemoryKeyValueStore::readBox(const std::string& box) {
    if (failOpens_) return {BoxStatus::ioError, {}, {}};
    // This erase returns how many marks it removed, so one open uses up the mark. The next open
    // reports missing unless the box was stored again. A first move of box "a" is named
    // "a.json.corrupt-1".
    if (corrupt_.erase(box)) {
        stored_.erase(box);
        std::string moved = box + ".json.corrupt-" + std::to_string(movedAside_.size() + 1);
        movedAside_.push_back(moved);
        return {BoxStatus::corrupt, {}, moved};
    }
    auto it = stored_.find(box);
    if (it == stored_.end()) return {BoxStatus::missing, {}, {}};
    return {BoxStatus::ok, it->second, {}};
}

bool MemoryKeyValueStore::writeBox(const std::string& box, const nlohmann::json& data) {
    // A failed save is not counted in saves_.
    if (failSaves_) return false;
    stored_[box] = data;
    ++saves_[box];
    return true;
}

}  // namespace wok
