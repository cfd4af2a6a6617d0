#include "core/ShopData.h"

#include <cmath>
#include <cstdlib>

#include "core/JsonNumber.h"

namespace wok {

bool ShopData::init(const Assets& assets) {
    auto text = assets.readText(kFile);
    return text && initFromText(*text);
}

bool ShopData::initFromText(const std::string& text) {
    data_ = nlohmann::json::array();
    index_.clear();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return false;
    data_ = std::move(j);
    for (size_t i = 0; i < data_.size(); ++i)
        if (data_[i].is_object() && data_[i].contains("id") && data_[i]["id"].is_string())
            index_.try_emplace(data_[i]["id"].get<std::string>(), i);
    return true;
}

const nlohmann::json* ShopData::item(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &data_[it->second];
}

double ShopData::getIngConst(const std::string& id, int level) const {
    const auto* e = item(id);
    if (!e || !e->contains("upgrade_val")) return 0;
    const auto& v = (*e)["upgrade_val"];
    if (!v.is_array() || level < 1 || static_cast<size_t>(level) > v.size()) return 0;
    return jsonNumber(v[level - 1]).value_or(0);
}

double ShopData::getItemConst(const std::string& id) const {
    const auto* e = item(id);
    if (!e || !e->contains("upgrade_val")) return 0;
    const auto& v = (*e)["upgrade_val"];
    return v.is_array() ? 0 : jsonNumber(v).value_or(0);
}

}  // namespace wok
