/*
 * Parses a request body into a json tree while counting values and open containers, and gives up
 * at the first value past a cap. The parser reports each value to a builder, whose handlers check
 * the caps before they pass it on to nlohmann's tree builder, so a refused value is not added.
 * readJson() then turns the builder's state into a finished tree or a refusal.
 */
#include "JsonBody.h"

namespace wokaroo::server {

namespace {

using nlohmann::json;
// nlohmann's own tree builder, with the caps in front of every value it is handed.
using TreeBuilder = nlohmann::detail::json_sax_dom_parser<json>;

class CappedBuilder : public TreeBuilder {
public:
    CappedBuilder(json& out, const JsonLimits& limits)
        : TreeBuilder(out, /*allow_exceptions=*/false), limits_(limits) {}

    bool null() { return admit() && TreeBuilder::null(); }
    bool boolean(bool v) { return admit() && TreeBuilder::boolean(v); }
    bool number_integer(json::number_integer_t v) { return admit() && TreeBuilder::number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return admit() && TreeBuilder::number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return admit() && TreeBuilder::number_float(v, s);
    }
    bool string(json::string_t& v) { return admit() && TreeBuilder::string(v); }
    bool binary(json::binary_t& v) { return admit() && TreeBuilder::binary(v); }
    bool start_object(std::size_t n) { return open() && TreeBuilder::start_object(n); }
    bool start_array(std::size_t n) { return open() && TreeBuilder::start_array(n); }
    // Takes back what open() added, so only nesting counts: [[],[]] holds three arrays but reaches
    // depth 2.
    bool end_object() {
        --depth_;
        return TreeBuilder::end_object();
    }
    bool end_array() {
        --depth_;
        return TreeBuilder::end_array();
    }

    JsonRefusal refusal() const { return refusal_; }

private:
    // Counts before it compares. With maxValues 2 the body [1,2] stops at its last number, since
    // the array itself was the first value. Object keys are not counted.
    bool admit() {
        if (++values_ <= limits_.maxValues) return true;
        refusal_ = JsonRefusal::TooManyValues;
        return false;
    }
    bool open() {
        if (!admit()) return false;
        if (++depth_ <= limits_.maxDepth) return true;
        refusal_ = JsonRefusal::TooDeep;
        return false;
    }

    const JsonLimits& limits_;
    std::size_t values_ = 0;
    int depth_ = 0;
    JsonRefusal refusal_ = JsonRefusal::None;
};

}  // namespace

JsonRead readJson(std::string_view text, const JsonLimits& limits) {
    JsonRead out;
    CappedBuilder builder(out.value, limits);
    const bool parsed = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true);
    // The parse also fails when a handler returns false, so the builder's own reason is asked for
    // before the text is called malformed.
    if (!parsed || builder.is_errored()) {
        out.refusal = builder.refusal() != JsonRefusal::None ? builder.refusal() : JsonRefusal::Malformed;
        out.value = json(json::value_t::discarded);
    }
    return out;
}

}  // namespace wokaroo::server
