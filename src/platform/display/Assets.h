#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sprite/SpriteSheet.h"

namespace wok {

// What the build knows about the resources: picture sizes (from the generated
// "index.json") and sprite-sheet frame tables, read from the resource folder
// without decoding any picture.
class Assets {
public:
    Assets() = default;
    explicit Assets(std::string resDir);

    const std::string& resDir() const { return resDir_; }
    // A resource name, or an absolute path (a picture downloaded to the temp folder) as it is.
    std::string path(const std::string& name) const {
        return !name.empty() && name[0] == '/' ? name : resDir_ + "/" + name;
    }

    // Pixel size of a picture at 1x, which is its logical size in units.
    std::optional<Point> imageSize(const std::string& name) const;
    bool hasHd(const std::string& name) const;
    static std::string hdName(const std::string& name);
    void addImage(const std::string& name, double w, double h) { images_[name] = {w, h}; }

    // "ani/<name>.json"; throws std::runtime_error naming the file on a bad table.
    std::shared_ptr<const SpriteSheet> sheet(const std::string& name) const;
    void addSheet(const std::string& name, SpriteSheet sheet);

    // Reads a text file under the resource folder; nullopt when missing.
    std::optional<std::string> readText(const std::string& name) const;

private:
    std::string resDir_;
    std::map<std::string, Point> images_;
    mutable std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
};

}  // namespace wok
