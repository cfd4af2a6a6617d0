/*
 * Answers questions about resources from tables instead of opening pictures. The constructor fills
 * the picture sizes once from the index, while sprite sheets are read on first request and then
 * kept. A missing or malformed index just leaves the sizes empty, but a missing or bad sheet
 * throws.
 */
#include "platform/display/Assets.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/json/CappedJson.h"

namespace wok {

Assets::Assets(std::string resDir) : resDir_(std::move(resDir)) {
    auto text = readText("index.json");
    if (!text) return;
    auto j = parseJsonCapped(*text);
    if (!j.is_object() || !j.contains("images") || !j["images"].is_object()) return;
    for (auto& [name, size] : j["images"].items()) {
        // Malformed entries are skipped one by one, so the rest of the index still loads; [64, 32]
        // becomes 64 wide and 32 high.
        if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
            images_[name] = {size[0].get<double>(), size[1].get<double>()};
    }
}

std::optional<Point> Assets::imageSize(const std::string& name) const {
    auto it = images_.find(name);
    if (it == images_.end()) return std::nullopt;
    return it->second;
}

std::string Assets::hdName(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return name + "@2x";
    return name.substr(0, dot) + "@2x" + name.substr(dot);
}

bool Assets::hasHd(const std::string& name) const { return images_.count(hdName(name)) > 0; }

std::optional<std::string> Assets::readText(const std::string& name) const {
    // Without a folder, path() would turn a name into one at the file system root, so nothing is
    // read.
    if (resDir_.empty() || name.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(path(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Assets::addSheet(const std::string& name, SpriteSheet sheet) {
    sheets_[name] = std::make_shared<const SpriteSheet>(std::move(sheet));
}

std::shared_ptr<const SpriteSheet> Assets::sheet(const std::string& name) const {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    const std::string file = "ani/" + name + ".json";
    auto text = readText(file);
    if (!text) throw std::runtime_error(file + ": missing");
    auto j = parseJsonCapped(*text);
    if (j.is_discarded()) throw std::runtime_error(file + ": " + kNotJson);
    try {
        auto sh = std::make_shared<const SpriteSheet>(SpriteSheet::fromJson(j));
        // Stored only after parsing succeeds, so a sheet that threw is read afresh on the next
        // call.
        sheets_[name] = sh;
        return sh;
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

}  // namespace wok
