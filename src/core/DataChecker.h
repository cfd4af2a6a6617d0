/*
 * Checks JSON data field by field and records broken rules instead of throwing, so one pass can
 * report several. parseArray reads the text, then the Checker's methods test single fields. A
 * failed check adds one error and returns nothing or false.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DataValidator.h"
#include "core/JsonNumber.h"
#include "platform/json/CappedJson.h"

namespace wok::data_check {

// Collects the broken rules of one data file.
struct Checker {
    // Copied into each error, so it must be set before the first check.
    std::string file;
    std::vector<DataError> errors;
    void fail(int entry, const std::string& field, const std::string& msg) {
        errors.push_back({file, entry, field, msg});
    }
    // Returns the number when the field holds one within [lo, hi].
    std::optional<double> number(const nlohmann::json& e, int i, const std::string& f, double lo, double hi) {
        // Tested first because indexing a const object by a missing key is undefined; an entry
        // that is no object also counts as missing.
        if (!e.contains(f)) {
            fail(i, f, "missing");
            return std::nullopt;
        }
        return numberValue(e[f], i, f, lo, hi);
    }
    std::optional<double> numberValue(const nlohmann::json& v, int i, const std::string& f, double lo,
                                      double hi) {
        auto n = jsonNumber(v);
        if (!n) {
            fail(i, f, "not a number");
            return std::nullopt;
        }
        // Both bounds pass: within 1 to 5, 5 is accepted and 5.5 is not.
        if (*n < lo || *n > hi) {
            fail(i, f, "out of range");
            return std::nullopt;
        }
        return n;
    }
    bool text(const nlohmann::json& e, int i, const std::string& f, bool nonEmpty = false) {
        if (!e.contains(f)) {
            fail(i, f, "missing");
            return false;
        }
        if (!e[f].is_string()) {
            fail(i, f, "not a text");
            return false;
        }
        if (nonEmpty && e[f].get_ref<const std::string&>().empty()) {
            fail(i, f, "empty");
            return false;
        }
        return true;
    }
};

// Returns the value even after an error, so it may be discarded or no array.
inline nlohmann::json parseArray(Checker& c, const std::string& text) {
    nlohmann::json j = parseJsonCapped(text);
    if (j.is_discarded()) c.fail(0, "", kNotJson);
    else if (!j.is_array()) c.fail(0, "", "not a JSON array");
    return j;
}

}  // namespace wok::data_check
