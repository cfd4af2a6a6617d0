#include "platform/store/KeyValueStore.h"

#include <cctype>

namespace wok {

bool KeyValueStore::isValidBoxName(const std::string& box) {
    if (box.empty() || box.size() > 64) return false;
    for (unsigned char c : box)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

BoxOpenResult KeyValueStore::open(const std::string& box) {
    if (!isValidBoxName(box)) return {BoxStatus::invalidName, {}};
    Loaded l = readBox(box);
    BoxOpenResult r{l.status, l.movedTo};
    if (!r.opened()) {
        boxes_.erase(box);
        return r;
    }
    const bool read = l.status == BoxStatus::ok || l.status == BoxStatus::mended;
    boxes_[box] = read && l.data.is_object() ? std::move(l.data) : nlohmann::json::object();
    return r;
}

std::optional<nlohmann::json> KeyValueStore::get(const std::string& box, const std::string& key) const {
    auto b = boxes_.find(box);
    if (b == boxes_.end()) return std::nullopt;
    auto f = b->second.find(key);
    if (f == b->second.end()) return std::nullopt;
    return *f;
}

bool KeyValueStore::has(const std::string& box, const std::string& key) const {
    auto b = boxes_.find(box);
    return b != boxes_.end() && b->second.contains(key);
}

bool KeyValueStore::set(const std::string& box, const std::string& key, nlohmann::json value) {
    auto b = boxes_.find(box);
    if (b == boxes_.end()) return false;
    b->second[key] = std::move(value);
    return true;
}

bool KeyValueStore::erase(const std::string& box, const std::string& key) {
    auto b = boxes_.find(box);
    return b != boxes_.end() && b->second.erase(key) > 0;
}

std::vector<std::string> KeyValueStore::keys(const std::string& box) const {
    std::vector<std::string> out;
    if (auto b = boxes_.find(box); b != boxes_.end())
        for (auto& [k, v] : b->second.items()) out.push_back(k);
    return out;
}

bool KeyValueStore::save(const std::string& box) {
    auto b = boxes_.find(box);
    return b != boxes_.end() && writeBox(box, b->second);
}

}  // namespace wok
