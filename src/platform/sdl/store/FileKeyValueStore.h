#pragma once

#include <string>

#include "platform/store/KeyValueStore.h"

namespace wok::sdl {

// One JSON file per box: "<docs>/<box>.json", written atomically (mode 0600).
// A file that does not parse as a JSON object is renamed to
// "<box>.json.corrupt-<n>" and the box opens empty with status corrupt, unless
// only some of its values do not read: then it opens with those as null
// (status mended) and the file as it was is kept under that name.
// Opening the store removes the boxes' temp files whose writers are gone.
class FileKeyValueStore final : public KeyValueStore {
public:
    explicit FileKeyValueStore(std::string docsDir);

    std::string pathOf(const std::string& box) const { return docs_ + "/" + box + ".json"; }

    // Makes the next saves stop after writing the temp file, as a crash
    // between write and rename would (tests only).
    void failBeforeRename(bool on) { failBeforeRename_ = on; }

protected:
    Loaded readBox(const std::string& box) override;
    bool writeBox(const std::string& box, const nlohmann::json& data) override;

private:
    std::string docs_;
    bool failBeforeRename_ = false;
};

}  // namespace wok::sdl
