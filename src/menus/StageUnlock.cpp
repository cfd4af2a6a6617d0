/*
 * Sells a stage through the popup shared by the menu context. ask() checks both balances and puts
 * the question; its yes callback checks them again, then changes the data, saves it and reports
 * the purchase. Either check that fails ends in tellShort() with nothing opened or paid.
 */
#include "menus/StageUnlock.h"

#include <string>

#include "menus/MenuContext.h"

namespace wok {

void StageUnlock::tellShort(Group* view, int n) {
    InfoPopup& p = ctx_.popup;
    // A popup that already has a group is reused where it is; with neither a group nor a view
    // there is nowhere to show the message.
    if (!p.group() && view) p.create(*view);
    if (!p.group()) return;
    p.group()->toFront();
    p.ok("alert", "No enough Coins or Gems to open Stage " + std::to_string(n));
}

void StageUnlock::ask(Group& view, int n, const StageCostRecord& price) {
    GameData& data = ctx_.data;
    // A balance equal to the price is enough: 100 coins buy a stage that costs 100.
    if (price.coin > data.getCoin() || price.gem > data.getGold()) return tellShort(&view, n);
    InfoPopup& popup = ctx_.popup;
    if (!popup.group()) popup.create(view);
    popup.group()->toFront();
    popup.yesno("unlock_stage",
                "Confirm to unlock Stage " + std::to_string(n) + " for " + std::to_string(price.coin) +
                    " coins and " + std::to_string(price.gem) + " gems?",
                [this, at = view.ref<Group>(), n, price] {
                    GameData& d = ctx_.data;
                    // The balances may have changed while the question was up.
                    if (price.coin > d.getCoin() || price.gem > d.getGold()) {
                        ctx_.engine.timers().after(
                            kShortAfterMs, [this, at, n] { tellShort(at.get(), n); }, lifeToken());
                        return;
                    }
                    // Opening and payment both come before save(), so the saved data holds the
                    // whole purchase.
                    d.openLocation(n);
                    d.updateStage(n);
                    d.spend(Currency::coin, price.coin);
                    d.spend(Currency::gem, price.gem);
                    // Only a player with none of this ingredient is given one.
                    if (d.getIngredient("sawi") == 0) d.updateIngredient("sawi", 1);
                    d.save();
                    if (opened_) opened_();
                    ctx_.records.write({RecordKey::stagelog, RecordKey::stage, RecordKey::coin,
                                        RecordKey::gem, RecordKey::ingredient});
                });
}

}  // namespace wok
