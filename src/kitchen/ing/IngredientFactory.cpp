/*
 * Turns an ingredient id into a new wok item by looking up its catalogue entry and switching on
 * the entry's kind. The item is only constructed here, so it has no layers until create() is
 * called on it. Callers must handle a null result.
 */
#include "kitchen/ing/IngredientFactory.h"

#include "core/Catalogue.h"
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
// T needs a constructor taking just the context. The item keeps references into that context,
// which must therefore outlive it.
template <class T>
std::unique_ptr<Ingredient> make(IngredientContext& ctx) {
    return std::make_unique<T>(ctx);
}
}  // namespace

std::unique_ptr<Ingredient> makeIngredient(const std::string& id, IngredientContext& ctx) {
    const IngredientEntry* e = findIngredient(id);
    // An id missing from the catalogue gives the same null as a garnish, so callers cannot tell
    // the two apart.
    if (!e) return nullptr;
    // There is no default case, which lets a compiler warn when a kind is added to the enum
    // without a case here.
    switch (e->kind) {
        case IngredientKind::oil: return make<Oil>(ctx);
        case IngredientKind::water: return make<Water>(ctx);
        case IngredientKind::soy: return make<Soy>(ctx);
        case IngredientKind::spice: return make<Spice>(ctx);
        case IngredientKind::chili: return make<Chili>(ctx);
        case IngredientKind::egg: return make<Egg>(ctx);
        case IngredientKind::rice: return make<Rice>(ctx);
        case IngredientKind::noodle: return make<Noodle>(ctx);
        case IngredientKind::leek: return make<Leek>(ctx);
        case IngredientKind::kol: return make<Kol>(ctx);
        case IngredientKind::sawi: return make<Sawi>(ctx);
        case IngredientKind::pete: return make<Pete>(ctx);
        case IngredientKind::sosis: return make<Sosis>(ctx);
        case IngredientKind::baso: return make<Baso>(ctx);
        case IngredientKind::ayam: return make<Ayam>(ctx);
        case IngredientKind::lamb: return make<Lamb>(ctx);
        // Garnishes go on the plate, never into the wok.
        case IngredientKind::cracker:
        case IngredientKind::pickle: return nullptr;
    }
    // Reached only if the entry holds a value that matches no case.
    return nullptr;
}

}  // namespace wok::ing
