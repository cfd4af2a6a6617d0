#include "platform/test/audio/TestAudio.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

namespace wok {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

std::string toString(const AudioEvent& e) {
    std::ostringstream s;
    s << e.timeMs << ' ' << e.op << ' ' << e.channel;
    if (!e.detail.empty()) s << ' ' << e.detail;
    return s.str();
}

void PrintTo(const AudioEvent& e, std::ostream* os) { *os << '{' << toString(e) << '}'; }

double TestAudio::Channel::end() const {
    double e = naturalEnd;
    if (fadeOutMs >= 0) e = std::min(e, fadeOutStart + fadeOutMs);
    return e;
}

void TestAudio::record(int channel, std::string op, std::string detail) {
    trace_.push_back({now(), std::move(op), channel, std::move(detail)});
}

const std::string& TestAudio::pathOf(SoundId s) const {
    static const std::string none;
    return (s >= 1 && s <= static_cast<int>(paths_.size())) ? paths_[s - 1] : none;
}

SoundId TestAudio::load(const std::string& path) {
    record(0, "load", path);
    if (failing_.count(path)) return kNoSound;
    auto it = std::find(paths_.begin(), paths_.end(), path);
    if (it != paths_.end()) return static_cast<SoundId>(it - paths_.begin()) + 1;
    paths_.push_back(path);
    return static_cast<SoundId>(paths_.size());
}

double TestAudio::durationMs(SoundId sound) const {
    const std::string& p = pathOf(sound);
    if (p.empty()) return 0;
    auto it = durations_.find(p);
    return it != durations_.end() ? it->second : defaultDuration_;
}

void TestAudio::finish(int channel, double t, bool completed) {
    Channel& c = channels_[channel];
    if (c.sound == kNoSound) return;
    pending_.push_back({t, channel, c.sound, completed, std::move(c.onDone)});
    double volume = c.volume;
    c = Channel{};
    c.volume = volume;
}

void TestAudio::settle(double t) {
    for (int ch = 1; ch <= kLastChannel; ++ch) {
        const Channel& c = channels_[ch];
        if (c.sound == kNoSound || c.paused) continue;
        double e = c.end();
        if (t >= e) finish(ch, e, c.naturalEnd <= e);
    }
}

bool TestAudio::play(SoundId sound, int channel, int loops, AudioDone onDone, double fadeInMs) {
    if (pathOf(sound).empty() || !validChannel(channel)) return false;
    if (loops < -1) loops = 0;
    settle(now());
    finish(channel, now(), false);
    Channel& c = channels_[channel];
    c.sound = sound;
    c.onDone = std::move(onDone);
    double d = durationMs(sound);
    c.naturalEnd = loops < 0 ? kForever : now() + d * (loops + 1);
    c.fadeInStart = now();
    c.fadeInMs = std::max(0.0, fadeInMs);
    std::string detail = pathOf(sound) + " loops=" + std::to_string(loops);
    if (fadeInMs > 0) detail += " fadeIn=" + num(fadeInMs);
    record(channel, "play", detail);
    return true;
}

void TestAudio::fadeOut(int channel, double ms) {
    settle(now());
    forChannels(channel, [&](int ch) {
        Channel& c = channels_[ch];
        if (c.sound == kNoSound || c.paused) return;
        record(ch, "fadeOut", num(ms));
        c.fadeOutStart = now();
        c.fadeOutMs = std::max(0.0, ms);
    });
}

void TestAudio::stop(int channel) {
    settle(now());
    forChannels(channel, [&](int ch) {
        if (channels_[ch].sound == kNoSound) return;
        record(ch, "stop");
        finish(ch, now(), false);
    });
}

void TestAudio::pause(int channel) {
    settle(now());
    forChannels(channel, [&](int ch) {
        Channel& c = channels_[ch];
        if (c.sound == kNoSound || c.paused) return;
        record(ch, "pause");
        c.paused = true;
        c.pausedAt = now();
    });
}

void TestAudio::resume(int channel) {
    settle(now());
    forChannels(channel, [&](int ch) {
        Channel& c = channels_[ch];
        if (c.sound == kNoSound || !c.paused) return;
        record(ch, "resume");
        // Everything scheduled on the channel moves by the time it was held.
        double held = now() - c.pausedAt;
        c.naturalEnd += held;
        c.fadeInStart += held;
        c.fadeOutStart += held;
        c.paused = false;
    });
}

bool TestAudio::isPlaying(int channel) const {
    if (!validChannel(channel)) return false;
    const Channel& c = channels_[channel];
    return c.sound != kNoSound && !c.paused && now() < c.end();
}

bool TestAudio::isPaused(int channel) const {
    return validChannel(channel) && channels_[channel].sound != kNoSound && channels_[channel].paused;
}

void TestAudio::setVolume(int channel, double volume) {
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    forChannels(channel, [&](int ch) {
        record(ch, "volume", num(volume));
        channels_[ch].volume = volume;
    });
}

double TestAudio::getVolume(int channel) const {
    return validChannel(channel) ? channels_[channel].volume : 0;
}

std::string TestAudio::soundOn(int channel) const {
    if (!validChannel(channel)) return {};
    const Channel& c = channels_[channel];
    if (c.sound == kNoSound || (!c.paused && now() >= c.end())) return {};
    return pathOf(c.sound);
}

double TestAudio::level(int channel) const {
    if (soundOn(channel).empty()) return 0;
    const Channel& c = channels_[channel];
    double t = c.paused ? c.pausedAt : now();
    double f = 1;
    if (c.fadeInMs > 0) f *= std::clamp((t - c.fadeInStart) / c.fadeInMs, 0.0, 1.0);
    if (c.fadeOutMs > 0) f *= std::clamp(1 - (t - c.fadeOutStart) / c.fadeOutMs, 0.0, 1.0);
    return c.volume * f;
}

void TestAudio::poll(double nowMs) {
    settle(nowMs);
    std::vector<Done> due;
    due.swap(pending_);
    std::stable_sort(due.begin(), due.end(),
                     [](const Done& a, const Done& b) { return a.timeMs < b.timeMs; });
    for (Done& d : due) {
        trace_.push_back(
            {d.timeMs, "done", d.channel, pathOf(d.sound) + (d.completed ? " completed" : " stopped")});
        if (d.fn) d.fn(d.completed);
    }
}

}  // namespace wok
