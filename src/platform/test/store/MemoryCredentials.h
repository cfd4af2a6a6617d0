/*
 * Keeps named secrets in a map behind the Credentials interface, so they last only as long as the
 * object. Writes must pass the failure switch and the name check borrowed from KeyValueStore;
 * reads pass neither and simply find nothing for an unknown name.
 */
#pragma once

#include <map>
#include <string>

#include "platform/store/Credentials.h"
#include "platform/store/KeyValueStore.h"

namespace wok {

class MemoryCredentials final : public Credentials {
public:
    // While on, set and erase fail and change nothing.
    void failWrites(bool on) { failWrites_ = on; }
    std::size_t size() const { return secrets_.size(); }

    std::optional<std::string> get(const std::string& name) override {
        auto it = secrets_.find(name);
        if (it == secrets_.end()) return std::nullopt;
        return it->second;
    }
    bool set(const std::string& name, const std::string& secret) override {
        if (failWrites_ || !KeyValueStore::isValidBoxName(name)) return false;
        secrets_[name] = secret;
        return true;
    }
    bool erase(const std::string& name) override {
        if (failWrites_ || !KeyValueStore::isValidBoxName(name)) return false;
        // Erasing a valid name that holds nothing still counts as success.
        secrets_.erase(name);
        return true;
    }

private:
    std::map<std::string, std::string> secrets_;
    bool failWrites_ = false;
};

}  // namespace wok
