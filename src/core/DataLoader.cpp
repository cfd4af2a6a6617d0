/*
 * Exchanges account and game data with the server over HTTP. The account calls go through post,
 * which form-encodes the parameters and lets a per-call handler judge the body; load fetches and
 * parses by itself. A request error or a rejected body ends in onFail, anything else in onDone,
 * and either callback may be empty. The response handlers capture their callbacks by value and
 * never the loader itself.
 */
#include "core/DataLoader.h"

#include "platform/json/CappedJson.h"

namespace wok {

using nlohmann::json;

namespace {
const HttpHeaders kFormHeaders{{"Content-Type", "application/x-www-form-urlencoded"},
                               {"Accept-Language", "en-US"}};

// A JSON array answer, or nothing.
std::optional<json> array(const std::string& body) {
    // Text that is not JSON comes back discarded, which is no array either, so one test covers
    // both.
    json j = parseJsonCapped(body);
    if (!j.is_array()) return std::nullopt;
    return std::optional<json>(std::move(j));
}
}  // namespace

// The numbers are stored as strings, so readers of a new record must expect "100" and not 100.
json DataLoader::startingData() { return json{{"coin", "100"}, {"gold", "2"}, {"level", "1"}}; }

// Works byte by byte: "a b@" becomes "a+b%40", and a line feed becomes the CR LF pair that form
// encoding uses. The unsigned type matters, since a negative char shifted right would index before
// the hex table.
std::string DataLoader::formEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        if (c == '\n') out += "%0D%0A";
        else if (c == ' ') out += '+';
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string DataLoader::formBody(const std::vector<std::pair<std::string, std::string>>& params) {
    std::string out;
    for (const auto& [k, v] : params) out += (out.empty() ? "" : "&") + formEncode(k) + "=" + formEncode(v);
    return out;
}

// onAnswer must be callable and returns false to reject a body. It must not report success before
// returning false, or the caller would hear both outcomes.
void DataLoader::post(const std::string& path, const std::vector<std::pair<std::string, std::string>>& params,
                      std::function<bool(const std::string&)> onAnswer, Fail onFail) {
    http_.post(base_ + path, formBody(params), kFormHeaders, [onAnswer, onFail](const HttpResponse& r) {
        if (!r.isError && onAnswer(r.body)) return;
        if (onFail) onFail();
    });
}

void DataLoader::load(std::function<void(const json&)> onDone, Fail onFail) {
    http_.fetch(base_ + "/game/get_data.php", {}, [onDone, onFail](const HttpResponse& r) {
        json j = r.isError ? json(json::value_t::discarded) : parseJsonCapped(r.body);
        if (r.isError || j.is_discarded()) {
            if (onFail) onFail();
            return;
        }
        if (onDone) onDone(j);
    });
}

void DataLoader::signin(const std::string& email, const std::string& password,
                        std::function<void(const std::optional<json>&)> onDone, Fail onFail) {
    post(
        "/game/sign_in.php", {{"email", email}, {"password", password}},
        [onDone](const std::string& body) {
            auto a = array(body);
            if (!a) return false;
            // An empty array is a valid answer without a row: onDone gets nullopt and onFail stays
            // silent.
            if (a->empty()) {
                if (onDone) onDone(std::nullopt);
                return true;
            }
            const json& first = (*a)[0];
            // The record is the second element of the first row and is itself JSON text, hence the
            // second parse: [["x", "{}"]] yields an empty object.
            if (!first.is_array() || first.size() < 2 || !first[1].is_string()) return false;
            std::optional<json> data = parseJsonCapped(first[1].get_ref<const std::string&>());
            if (data->is_discarded()) return false;
            if (onDone) onDone(data);
            return true;
        },
        std::move(onFail));
}

void DataLoader::signup(const std::string& email, const std::string& password,
                        std::function<void(const json&)> onDone, Fail onFail) {
    // Kept by the handler so that onDone receives the very record that was sent; the answer's body
    // is not read.
    const json data = startingData();
    post(
        "/game/sign_up.php", {{"email", email}, {"password", password}, {"data", data.dump()}},
        [onDone, data](const std::string&) {
            if (onDone) onDone(data);
            return true;
        },
        std::move(onFail));
}

void DataLoader::check_account(const std::string& email, std::function<void(size_t)> onDone, Fail onFail) {
    post(
        "/game/check_account.php", {{"email", email}},
        [onDone](const std::string& body) {
            auto a = array(body);
            if (!a) return false;
            // Only the number of rows is passed on, so an empty array reports 0 as a success.
            if (onDone) onDone(a->size());
            return true;
        },
        std::move(onFail));
}

}  // namespace wok
