/*
 * Plays a social network locally. login() builds a signed token from the configured user id,
 * secret and clock, keeps it at once and queues the outcome, which poll() hands to the listener
 * given with that login. request() needs a token; a photo post copies the picture from the
 * documents folder into the outbox with its message beside it, and other requests are only logged.
 * The SHA-256 and HMAC helpers at the top serve the token alone.
 */
#include "platform/native/SocialStandIn.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/net/Http.h"
#include "platform/store/KeyValueStore.h"

namespace wok {

namespace {

// SHA-256 (FIPS 180-4), enough for the stand-in's token mac.
class Sha256 {
public:
    void update(const std::string& s) {
        for (unsigned char c : s) {
            // len_ counts all bytes ever fed, so its remainder by 64 is the write position, and a
            // block is compressed as soon as the buffer fills.
            buf_[len_++ % 64] = c;
            if (len_ % 64 == 0) block();
        }
    }
    std::array<std::uint8_t, 32> finish() {
        // Taken before the padding goes through update(), which would count it as message.
        const std::uint64_t bits = len_ * 8;
        // Padding is a 0x80 byte, zeros up to 56 modulo 64, then the 8-byte bit length. A 3-byte
        // message gets 52 zeros and fills one block; a 60-byte one has no room left for the length
        // and runs into a second. The total is a multiple of 64, so the last block is compressed
        // before h_ is read. The padding changes the state, so an object gives one digest.
        std::string pad(1, char(0x80));
        while ((len_ + pad.size()) % 64 != 56) pad.push_back(0);
        for (int i = 7; i >= 0; --i) pad.push_back(char((bits >> (i * 8)) & 0xff));
        update(pad);
        std::array<std::uint8_t, 32> out{};
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j) out[i * 4 + j] = std::uint8_t(h_[i] >> (24 - 8 * j));
        return out;
    }

private:
    // n must be 1 to 31, as a shift by 32 is undefined.
    static std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }
    void block() {
        static constexpr std::uint32_t k[64] = {
            0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
            0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
            0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
            0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
            0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
            0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
            0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
            0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
        std::uint32_t w[64];
        // Words are read big-endian byte by byte, so the result does not depend on the host's byte
        // order.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t(buf_[i * 4]) << 24 | std::uint32_t(buf_[i * 4 + 1]) << 16 |
                   std::uint32_t(buf_[i * 4 + 2]) << 8 | buf_[i * 4 + 3];
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 =
                h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        // The rounds work on copies; adding them to the old state chains each block to those
        // before it.
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    std::uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::uint8_t buf_[64] = {};
    std::uint64_t len_ = 0;
};

std::string hmacSha256Hex(std::string key, const std::string& message) {
    // HMAC needs a key of exactly one 64-byte block: a longer one is replaced by its 32-byte
    // digest, and then the rest is filled with zeros.
    if (key.size() > 64) {
        Sha256 k;
        k.update(key);
        auto d = k.finish();
        key.assign(d.begin(), d.end());
    }
    key.resize(64, '\0');
    std::string ipad(64, 0), opad(64, 0);
    for (int i = 0; i < 64; ++i) {
        ipad[i] = char(key[i] ^ 0x36);
        opad[i] = char(key[i] ^ 0x5c);
    }
    Sha256 inner;
    inner.update(ipad);
    inner.update(message);
    auto id = inner.finish();
    Sha256 outer;
    outer.update(opad);
    outer.update(std::string(id.begin(), id.end()));
    auto od = outer.finish();
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : od) {
        // High half first, so byte 0x3f becomes "3f" and the whole digest 64 characters.
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

// A user id follows the box name rule: 1..64 of [A-Za-z0-9_-].
bool isUserId(const std::string& id) { return KeyValueStore::isValidBoxName(id); }

}  // namespace

std::string makeLocalSocialToken(const std::string& secret, const std::string& userId,
                                 std::int64_t expiresAt) {
    // An empty result means no token could be made, and login() reports it as a failure.
    if (!isUserId(userId) || secret.empty() || expiresAt <= 0) return {};
    // User "u1" expiring at 1700000000 gives "local-social:u1:1700000000", followed by a colon and
    // the mac over exactly that text. A user id cannot contain a colon, so the fields stay
    // separable.
    const std::string subject = "local-social:" + userId + ":" + std::to_string(expiresAt);
    return subject + ":" + hmacSha256Hex(secret, subject);
}

SocialStandInOptions SocialStandInOptions::fromEnvironment(std::string documentsDir, std::string outboxDir) {
    SocialStandInOptions o;
    o.documentsDir = std::move(documentsDir);
    o.outboxDir = std::move(outboxDir);
    // An unset or empty variable keeps the default secret.
    if (const char* s = std::getenv("WOKAROO_SOCIAL_SECRET"); s && *s) o.secret = s;
    if (const char* r = std::getenv("WOKAROO_SOCIAL_REFUSE")) o.refuseLogin = std::string(r) == "1";
    return o;
}

SocialStandIn::SocialStandIn(SocialStandInOptions options, LogSink log)
    : opt_(std::move(options)), log_(std::move(log)) {}

void SocialStandIn::log(const std::string& line) const {
    if (log_) log_("social: " + line);
}

void SocialStandIn::login(const std::vector<std::string>& permissions, SocialListener listener) {
    SocialEvent e;
    e.type = "session";
    std::string asked;
    for (auto& p : permissions) asked += (asked.empty() ? "" : ",") + p;
    // A refused or failed login leaves a token from an earlier login in place.
    if (opt_.refuseLogin) {
        e.phase = "loginFailed";
        e.error = "the user refused the login";
    } else if (std::string t = opt_.wallSeconds
                                   ? makeLocalSocialToken(opt_.secret, opt_.userId,
                                                          opt_.wallSeconds() + opt_.tokenLifetimeSeconds)
                                   : "";
               t.empty()) {
        e.phase = "loginFailed";
        e.error = "bad user id or secret";
    } else {
        // Stored right away, so a request made before the next poll already counts as logged in.
        token_ = std::move(t);
        e.phase = "login";
        e.grantedPermissions = permissions;
    }
    // Logged before the event is moved into the queue, which may empty its phase.
    log("login [" + asked + "] -> " + e.phase);
    pending_.push_back({std::move(e), std::move(listener)});
}

void SocialStandIn::poll(double) {
    auto batch = std::move(pending_);
    // A moved-from container has no promised content, so it is cleared explicitly. A login made
    // inside a listener is queued here for the next poll.
    pending_.clear();
    for (auto& p : batch)
        if (p.listener) p.listener(p.event);
}

void SocialStandIn::request(const std::string& path, const std::string& method, const SocialParams& params) {
    std::string names;
    // Only parameter names reach the log, not their values.
    for (auto& [k, v] : params) names += (names.empty() ? "" : ",") + k;
    log(method + " " + path + " (" + names + ")");
    if (token_.empty()) return log("not logged in: request dropped");
    if (path == "me/photos" && method == "POST") postPhoto(params);
}

void SocialStandIn::postPhoto(const SocialParams& params) {
    namespace fs = std::filesystem;
    auto src = params.find("source");
    // Checked before the name is joined to a folder path, for reading here and for writing below.
    if (src == params.end() || !isSafeFileName(src->second))
        return log("photo: 'source' must name a file in the documents folder");
    const fs::path from = fs::path(opt_.documentsDir) / src->second;
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return log("photo: no such file " + src->second);
    // A failure here is not reported on its own; the copy into the missing folder then fails and
    // is logged.
    fs::create_directories(opt_.outboxDir, ec);
    // Numbered entries, so repeated posts of the same picture are all kept.
    int n = 1;
    while (fs::exists(fs::path(opt_.outboxDir) / (std::to_string(n) + "-" + src->second), ec)) ++n;
    // With "1-cat.png" already in the outbox, the next post of cat.png becomes "2-cat.png".
    const std::string base = std::to_string(n) + "-" + src->second;
    fs::copy_file(from, fs::path(opt_.outboxDir) / base, ec);
    if (ec) return log("photo: could not write the outbox: " + ec.message());
    auto msg = params.find("message");
    // The text file is written even without a message, and is then empty, so each picture has its
    // partner.
    std::ofstream(fs::path(opt_.outboxDir) / (base + ".txt"), std::ios::binary)
        << (msg != params.end() ? msg->second : std::string());
    log("photo: posted as " + base);
}

}  // namespace wok
