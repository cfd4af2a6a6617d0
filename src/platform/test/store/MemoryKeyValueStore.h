#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace wok {

// Boxes kept in memory; "stored" content stands for what a file would hold.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    // Seeds what storage holds for a box, as if a previous run saved it.
    void putStored(const std::string& box, nlohmann::json data) { stored_[box] = std::move(data); }
    // What storage holds for the box, or nullptr.
    const nlohmann::json* stored(const std::string& box) const;
    // The next open of the box finds unreadable data (moved aside, reported corrupt).
    void injectCorrupt(const std::string& box) { corrupt_.insert(box); }
    // Content moved aside by corrupt opens, oldest first.
    const std::vector<std::string>& movedAside() const { return movedAside_; }
    // While on, every save fails and leaves storage as it was.
    void failSaves(bool on) { failSaves_ = on; }
    // While on, storage cannot be read: every open reports ioError.
    void failOpens(bool on) { failOpens_ = on; }
    int saveCount(const std::string& box) const;

protected:
    Loaded readBox(const std::string& box) override;
    bool writeBox(const std::string& box, const nlohmann::json& data) override;

private:
    std::map<std::string, nlohmann::json> stored_;
    std::set<std::string> corrupt_;
    std::vector<std::string> movedAside_;
    std::map<std::string, int> saves_;
    bool failSaves_ = false;
    bool failOpens_ = false;
};

}  // namespace wok
