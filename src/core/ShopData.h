#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/display/Assets.h"

namespace wok {

// One purchase of a catalogue item: what it costs and what it gives.
struct ShopStep {
    std::string price;      // as the file gives it; the shop shows it unchanged
    double priceValue = 0;  // the price as a number, for the payment
    std::string priceType;  // "coin" means coins, any other value gems
    std::string info;       // what this purchase gives
    double factor = 0;      // the effect once bought
};

// One element of the shop catalogue.
struct ShopItemRecord {
    std::string id;
    bool ingredient = false;      // elements 1-5: a side dish, bought then upgraded three times
    std::vector<ShopStep> steps;  // an ingredient's four by owned level + 1; an equipment item's one
    double unlock = 0;            // an ingredient's: the level from which it can be bought
};

// The shop catalogue "dat/shop.json": the side dishes and the cart equipment,
// in file order. It holds what the validating read decoded and never changes.
class ShopData {
public:
    static constexpr const char* kFile = "dat/shop.json";

    // Reads and indexes the catalogue; false (catalogue empty) when unreadable.
    bool init(const Assets& assets);
    bool initFromText(const std::string& text);
    // Takes the records of a read that already checked the file.
    void init(std::vector<ShopItemRecord> items);

    const std::vector<ShopItemRecord>& data() const { return items_; }
    const ShopItemRecord* item(const std::string& id) const;
    // The ingredient's effect factor at an owned level 1..4; 0 when unknown.
    double getIngConst(const std::string& id, int level) const;
    // The equipment item's effect factor; 0 when unknown.
    double getItemConst(const std::string& id) const;

private:
    std::vector<ShopItemRecord> items_;
    std::map<std::string, size_t> index_;
};

}  // namespace wok
