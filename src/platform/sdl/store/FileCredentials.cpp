/*
 * Keeps named secrets in a map that mirrors one JSON file. Lookups and changes check the name,
 * then go through load(), which reads the file until one read succeeds and not again after that. A
 * change is made on a copy of the map, and store() adopts the copy only once the file is written,
 * so a failed write leaves the map as it was.
 */
#include "platform/sdl/store/FileCredentials.h"

#include <nlohmann/json.hpp>

#include "platform/sdl/store/AtomicFile.h"
#include "platform/store/KeyValueStore.h"

namespace wok::sdl {

FileCredentials::FileCredentials(std::string docsDir) : docs_(std::move(docsDir)) {
    removeStaleTemps(docs_, [](std::string_view target) { return target == kFileName; });
}

bool FileCredentials::load() {
    if (loaded_) return true;
    JsonFileRead read = readJsonObjectFile(path(), 1u << 20);
    // Unreadable for now: try again on the next call.
    if (read.status == JsonFileRead::Status::ioError) return false;
    // A missing file, or one just moved aside, skips this and still counts as loaded, with no
    // secrets.
    if (read.status == JsonFileRead::Status::ok)
        for (auto& [k, v] : read.data.items()) {
            if (v.is_string() && KeyValueStore::isValidBoxName(k)) secrets_[k] = v.get<std::string>();
            else unreadEntries_ = true;
        }
    loaded_ = true;
    return true;
}

bool FileCredentials::store(const std::map<std::string, std::string>& next) {
    if (!ensureDir(docs_)) return false;
    std::string text;
    try {
        text = nlohmann::json(next).dump();
    } catch (const nlohmann::json::exception&) {
        return false;  // not UTF-8: refuse rather than store it altered
    }
    // What a rewrite would drop is kept first, or nothing is written.
    if (unreadEntries_) {
        // The flag is cleared before the write: if that fails, the copy already exists and a retry
        // makes no second one.
        if (keepAside(path()).empty()) return false;
        unreadEntries_ = false;
    }
    if (!atomicWriteFile(path(), text, 0600)) return false;
    secrets_ = next;
    return true;
}

std::optional<std::string> FileCredentials::get(const std::string& name) {
    if (!KeyValueStore::isValidBoxName(name) || !load()) return std::nullopt;
    auto it = secrets_.find(name);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
}

bool FileCredentials::set(const std::string& name, const std::string& secret) {
    if (!KeyValueStore::isValidBoxName(name) || !load()) return false;
    auto next = secrets_;
    next[name] = secret;
    return store(next);
}

bool FileCredentials::erase(const std::string& name) {
    if (!KeyValueStore::isValidBoxName(name) || !load()) return false;
    // An absent name is already the wanted result, so the file is not rewritten.
    if (!secrets_.count(name)) return true;
    auto next = secrets_;
    next.erase(name);
    return store(next);
}

}  // namespace wok::sdl
