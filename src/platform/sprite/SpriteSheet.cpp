/*
 * Reads sprite sheet tables from JSON and plays their frame sequences over time. Parsing throws on
 * the first bad field, so a caller gets a complete sheet or none. A sprite shares its sheet but
 * plays its own copy of the current sequence; animate() advances one clock through it, and the
 * frame index, pass count and clock have to change together. Handlers run in the middle of that
 * and may change or remove the sprite.
 */
#include "platform/sprite/SpriteSheet.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace wok {

void SpriteSheet::frameRect(int frame, double& x, double& y, double& w, double& h) const {
    // Clamps to the sheet, then makes the number 0-based. With 10 frames of 32x32 in 4 columns,
    // frame 6 gives i = 5, so x = 32 and y = 32; frame 0 gives the first cell and frame 99 the
    // last.
    const int i = std::max(0, std::min(frame, frames) - 1);
    const int cols = std::max(1, columns);
    w = frameWidth;
    h = frameHeight;
    x = (i % cols) * frameWidth;
    y = (i / cols) * frameHeight;
}

// The pointer leads into `sequences` and is good only while that list is unchanged. The first of
// two equal names wins; null means no match.
const Sequence* SpriteSheet::sequence(const std::string& name) const {
    for (auto& s : sequences)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
const nlohmann::json& field(const nlohmann::json& j, const char* key, const char* what) {
    if (!j.is_object() || !j.contains(key))
        throw std::runtime_error(std::string(what) + ": missing field \"" + key + "\"");
    return j.at(key);
}
double positiveNumber(const nlohmann::json& j, const char* key, const char* what) {
    const auto& v = field(j, key, what);
    if (!v.is_number() || v.get<double>() <= 0)
        throw std::runtime_error(std::string(what) + ": field \"" + key + "\" must be a positive number");
    return v.get<double>();
}
}  // namespace

Sequence SpriteSheet::sequenceFromJson(const nlohmann::json& j) {
    Sequence s;
    const auto& name = field(j, "name", "sequence");
    if (!name.is_string()) throw std::runtime_error("sequence: field \"name\" must be text");
    s.name = name.get<std::string>();
    // An explicit list wins over "start" and "count", which are then not read. Otherwise start 5
    // and count 3 give 5, 6, 7.
    if (j.contains("frames")) {
        if (!j["frames"].is_array() || j["frames"].empty())
            throw std::runtime_error("sequence " + s.name + ": \"frames\" must be a non-empty list");
        for (auto& f : j["frames"]) {
            if (!f.is_number_integer() || f.get<int>() < 1)
                throw std::runtime_error("sequence " + s.name + ": frame numbers start at 1");
            s.frames.push_back(f.get<int>());
        }
    } else {
        const int start = int(positiveNumber(j, "start", "sequence"));
        const int count = int(positiveNumber(j, "count", "sequence"));
        for (int k = 0; k < count; ++k) s.frames.push_back(start + k);
    }
    if (j.contains("time")) s.time = positiveNumber(j, "time", "sequence");
    if (j.contains("loopCount")) {
        if (!j["loopCount"].is_number_integer() || j["loopCount"].get<int>() < 0)
            throw std::runtime_error("sequence " + s.name + ": \"loopCount\" must be 0 or more");
        s.loopCount = j["loopCount"].get<int>();
    }
    return s;
}

SpriteSheet SpriteSheet::fromJson(const nlohmann::json& j) {
    SpriteSheet sh;
    const auto& img = field(j, "image", "sheet");
    if (!img.is_string()) throw std::runtime_error("sheet: field \"image\" must be text");
    sh.image = img.get<std::string>();
    sh.frameWidth = positiveNumber(j, "frameWidth", "sheet");
    sh.frameHeight = positiveNumber(j, "frameHeight", "sheet");
    sh.columns = int(positiveNumber(j, "columns", "sheet"));
    sh.frames = int(positiveNumber(j, "frames", "sheet"));
    if (j.contains("sequences")) {
        if (!j["sequences"].is_array()) throw std::runtime_error("sheet: \"sequences\" must be a list");
        for (auto& s : j["sequences"]) {
            Sequence seq = sequenceFromJson(s);
            // Checked here because sequenceFromJson does not know how many frames the sheet has.
            for (int f : seq.frames)
                if (f > sh.frames)
                    throw std::runtime_error("sequence " + seq.name + ": frame " + std::to_string(f) +
                                             " is past the sheet's " + std::to_string(sh.frames));
            sh.sequences.push_back(std::move(seq));
        }
    }
    return sh;
}

Sprite::Sprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<Sequence> sequences)
    : Node(NodeKind::Sprite), sheet_(std::move(sheet)), sequences_(std::move(sequences)) {
    // sheet_ is never null after this, which width(), height() and sheet() rely on.
    if (!sheet_) sheet_ = std::make_shared<SpriteSheet>();
    // Sequences passed in replace the sheet's own; the two lists are not merged.
    if (sequences_.empty()) sequences_ = sheet_->sequences;
    if (!sequences_.empty()) seq_ = sequences_.front();
    else {
        seq_.name = "default";
        for (int f = 1; f <= std::max(1, sheet_->frames); ++f) seq_.frames.push_back(f);
    }
}

void Sprite::setSequence(const std::string& name) {
    // An unknown name changes nothing, so a playing sprite plays on.
    for (auto& s : sequences_)
        if (s.name == name) {
            seq_ = s;
            frameIndex_ = 0;
            pass_ = 0;
            clock_ = 0;
            playing_ = false;
            return;
        }
}

void Sprite::play() {
    if (playing_) return;
    // Only a sprite that has played all its passes starts over; a paused one resumes where it
    // stopped.
    if (pass_ > 0 && seq_.loopCount > 0 && pass_ >= seq_.loopCount) {
        frameIndex_ = 0;
        pass_ = 0;
        clock_ = 0;
    }
    playing_ = true;
    emit(SpritePhase::Began);
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int f) {
    if (seq_.frames.empty()) return;
    frameIndex_ = std::max(0, std::min(int(seq_.frames.size()) - 1, f - 1));
    // The clock moves to the start of the chosen frame, or animate() would time it wrongly. With 4
    // frames in 1000 ms, frame 3 sets it to 500 and the next change comes at 750.
    clock_ = frameIndex_ * (seq_.time / seq_.frames.size());
}

int Sprite::sheetFrame() const { return seq_.frames.empty() ? 1 : seq_.frames[frameIndex_]; }

void Sprite::emit(SpritePhase p) {
    if (!onEvent) return;
    // Calls a copy, so a handler may replace onEvent, or remove the sprite, without destroying the
    // function that is running.
    auto handler = onEvent;
    handler(*this, SpriteEvent{p, seq_.name});
}

void Sprite::animate(double dtMs) {
    if (!playing_ || seq_.frames.empty()) return;
    const int n = int(seq_.frames.size());
    const double perFrame = seq_.time / n;
    clock_ += dtMs * timeScale;
    auto self = ref<Sprite>();
    // One long step can cross several frames, each with its own event: with 4 frames of 250 ms, a
    // step of 600 from 0 emits Next at 250 and at 500. A handler that pauses the sprite ends the
    // loop.
    while (clock_ >= perFrame * (frameIndex_ + 1) && playing_) {
        if (frameIndex_ + 1 < n) {
            frameIndex_ += 1;
            emit(SpritePhase::Next);
        } else {
            pass_ += 1;
            if (seq_.loopCount > 0 && pass_ >= seq_.loopCount) {
                // The index stays on the last frame, so that picture remains. Playing stops before
                // the event, so a handler can call play() to start again, and the return leaves
                // that new state alone.
                playing_ = false;
                emit(SpritePhase::Ended);
                return;
            }
            frameIndex_ = 0;
            // Subtracting keeps the overshoot: a clock of 1030 in a 1000 ms pass starts the next
            // one at 30, so loops do not drift.
            clock_ -= seq_.time;
            emit(SpritePhase::Loop);
        }
        if (!self) return;  // a handler removed this sprite
    }
}

}  // namespace wok
