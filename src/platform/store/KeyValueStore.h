#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wok {

enum class BoxStatus {
    ok,           // read from storage
    missing,      // nothing stored yet: opened empty
    mended,       // some stored values did not read: opened with them as null, the stored data kept
    corrupt,      // stored data did not parse: moved aside, opened empty
    invalidName,  // not opened
    ioError,      // storage could not be read: not opened
};

struct BoxOpenResult {
    BoxStatus status = BoxStatus::ioError;
    // For corrupt and mended: where the stored data was kept (never deleted).
    std::string movedTo;

    bool opened() const {
        return status == BoxStatus::ok || status == BoxStatus::missing || status == BoxStatus::mended ||
               status == BoxStatus::corrupt;
    }
};

// Named boxes of JSON fields, held in memory and written only by an explicit
// save(). Box names are plain [A-Za-z0-9_-]{1,64}; anything else is refused,
// so a name can never become a path. Calls on a box that is not open do
// nothing and report false / nothing.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    static bool isValidBoxName(const std::string& box);

    // Reads the box from storage, replacing any unsaved changes in memory.
    BoxOpenResult open(const std::string& box);
    bool isOpen(const std::string& box) const { return boxes_.count(box) != 0; }

    std::optional<nlohmann::json> get(const std::string& box, const std::string& key) const;
    bool has(const std::string& box, const std::string& key) const;
    bool set(const std::string& box, const std::string& key, nlohmann::json value);
    bool erase(const std::string& box, const std::string& key);
    std::vector<std::string> keys(const std::string& box) const;

    // Writes the whole box atomically: either the new content or the old one
    // is stored afterwards, never a mix. False when nothing was written.
    bool save(const std::string& box);

protected:
    struct Loaded {
        BoxStatus status = BoxStatus::ioError;
        nlohmann::json data;  // an object when status is ok or mended
        std::string movedTo;
    };
    virtual Loaded readBox(const std::string& box) = 0;
    virtual bool writeBox(const std::string& box, const nlohmann::json& data) = 0;

private:
    std::map<std::string, nlohmann::json> boxes_;
};

}  // namespace wok
