/*
 * Holds the shop catalogue as a list in file order with an index from id to position, filled
 * together by the record init() that the other two end in, and answers lookups from it.
 */
#include "core/ShopData.h"

#include "core/DataValidator.h"

namespace wok {

bool ShopData::init(const Assets& assets) {
    auto text = assets.readText(kFile);
    return text && initFromText(*text);
}

bool ShopData::initFromText(const std::string& text) {
    auto read = DataValidator::readShop(text);
    // Taken over even when decoding failed, so an earlier catalogue does not survive a failed
    // read.
    init(std::move(read.records));
    return read.decoded;
}

void ShopData::init(std::vector<ShopItemRecord> items) {
    items_ = std::move(items);
    index_.clear();
    // A repeated id keeps its first position.
    for (size_t i = 0; i < items_.size(); ++i) index_.try_emplace(items_[i].id, i);
}

const ShopItemRecord* ShopData::item(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &items_[it->second];
}

double ShopData::getIngConst(const std::string& id, int level) const {
    const auto* e = item(id);
    if (!e || !e->ingredient || level < 1 || static_cast<size_t>(level) > e->steps.size()) return 0;
    return e->steps[level - 1].factor;
}

double ShopData::getItemConst(const std::string& id) const {
    const auto* e = item(id);
    if (!e || e->ingredient || e->steps.empty()) return 0;
    return e->steps.front().factor;
}

}  // namespace wok
