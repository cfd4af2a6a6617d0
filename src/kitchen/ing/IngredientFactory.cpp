#include "kitchen/ing/IngredientFactory.h"

#include "kitchen/ing/Ayam.h"
#include "kitchen/ing/Baso.h"
#include "kitchen/ing/Chili.h"
#include "kitchen/ing/Egg.h"
#include "kitchen/ing/Kol.h"
#include "kitchen/ing/Lamb.h"
#include "kitchen/ing/Leek.h"
#include "kitchen/ing/Noodle.h"
#include "kitchen/ing/Oil.h"
#include "kitchen/ing/Pete.h"
#include "kitchen/ing/Rice.h"
#include "kitchen/ing/Sawi.h"
#include "kitchen/ing/Sosis.h"
#include "kitchen/ing/Soy.h"
#include "kitchen/ing/Spice.h"
#include "kitchen/ing/Water.h"

namespace wok::ing {

namespace {
template <class T>
std::unique_ptr<Ingredient> make(IngredientContext& ctx) {
    return std::make_unique<T>(ctx);
}
}  // namespace

std::unique_ptr<Ingredient> makeIngredient(const std::string& id, IngredientContext& ctx) {
    if (id == "oil") return make<Oil>(ctx);
    if (id == "water") return make<Water>(ctx);
    if (id == "soy") return make<Soy>(ctx);
    if (id == "spice") return make<Spice>(ctx);
    if (id == "chili") return make<Chili>(ctx);
    if (id == "egg") return make<Egg>(ctx);
    if (id == "rice") return make<Rice>(ctx);
    if (id == "noodle") return make<Noodle>(ctx);
    if (id == "leek") return make<Leek>(ctx);
    if (id == "kol") return make<Kol>(ctx);
    if (id == "sawi") return make<Sawi>(ctx);
    if (id == "pete") return make<Pete>(ctx);
    if (id == "sosis") return make<Sosis>(ctx);
    if (id == "baso") return make<Baso>(ctx);
    if (id == "ayam") return make<Ayam>(ctx);
    if (id == "lamb") return make<Lamb>(ctx);
    return nullptr;
}

}  // namespace wok::ing
