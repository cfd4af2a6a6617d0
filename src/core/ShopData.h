#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Assets.h"

namespace wok {

// The shop catalogue "dat/shop.json": the side dishes (four price steps each)
// and the cart equipment, in file order.
class ShopData {
public:
    static constexpr const char* kFile = "dat/shop.json";

    // Reads and indexes the catalogue; false (catalogue empty) when unreadable.
    bool init(const Assets& assets);
    bool initFromText(const std::string& text);

    const nlohmann::json& data() const { return data_; }
    const nlohmann::json* item(const std::string& id) const;
    // The ingredient's effect factor at an owned level 1..4; 0 when unknown.
    double getIngConst(const std::string& id, int level) const;
    // The equipment item's effect factor; 0 when unknown.
    double getItemConst(const std::string& id) const;

private:
    nlohmann::json data_ = nlohmann::json::array();
    std::map<std::string, size_t> index_;
};

}  // namespace wok
