#pragma once
// The one reader of request bodies: JSON read under caps that hold while it parses, so a body
// costs memory in proportion to what a route could use, never to how it nests.

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wokaroo::server {

struct JsonLimits {
    int maxDepth = 32;             // arrays and objects inside one another
    std::size_t maxValues = 1024;  // values of any kind, containers included
};

enum class JsonRefusal { None, Malformed, TooDeep, TooManyValues };

struct JsonRead {
    nlohmann::json value;  // discarded unless refusal is None
    JsonRefusal refusal = JsonRefusal::None;
};

// Parses text as one JSON value. The parse stops at the first array or object opened past
// maxDepth and at the value past maxValues, before anything more is built.
JsonRead readJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace wokaroo::server
