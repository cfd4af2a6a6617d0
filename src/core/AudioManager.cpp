/*
 * Maps sound ids to fixed channels, loads the files and applies the saved volumes. init() must run
 * before sounds can be heard, because playSfx() and playBgm() start nothing without a loaded
 * sound. Music fade-outs combine the channel's fade with a timer that stops it afterwards; fading_
 * and pendingStop_ track that timer, and starting or stopping the music cancels it.
 */
#include "core/AudioManager.h"

#include "core/Catalogue.h"
#include "core/GameData.h"

namespace wok {

const std::vector<std::pair<std::string, int>>& AudioManager::soundTable() {
    static const std::vector<std::pair<std::string, int>> table = [] {
        std::vector<std::pair<std::string, int>> t;
        for (const auto& s : kSounds) t.emplace_back(s.id, s.channel);
        return t;
    }();
    return table;
}

AudioManager::AudioManager(Audio& audio, Timers& timers, const Assets& assets, const GameData& data)
    : audio_(audio), timers_(timers), assets_(assets), data_(data) {}

AudioManager::~AudioManager() { cancelPendingStop(); }

void AudioManager::init() {
    sounds_.clear();
    for (const auto& [id, ch] : soundTable()) {
        bool have = false;
        // An id may own several rows, as "coin" does, but its file is loaded only once.
        for (const auto& s : sounds_) have = have || s.first == id;
        if (!have) sounds_.emplace_back(id, audio_.load(assets_.path("audio/" + id + ".wav")));
    }
    bgm_ = audio_.load(assets_.path(kMusicFile));
    initialised_ = true;
    setSfxVol(data_.getSound());
    setBgmVol(data_.getMusic());
}

std::optional<int> AudioManager::getChannel(const std::string& id) const {
    // The first matching row wins, so "coin" gives 21 although it also owns 22 and 23.
    for (const auto& [rid, ch] : soundTable())
        if (rid == id) return ch;
    return std::nullopt;
}

void AudioManager::playSfx(const std::string& id, int loops, AudioDone onComplete,
                           std::optional<int> channel) {
    // An explicit channel overrides the table: "coin" with channel 22 plays there instead of on
    // 21. An unknown id plays nothing, yet it still becomes the last effect and sets sfxActive.
    const std::optional<int> ch = channel ? channel : getChannel(id);
    SoundId sound = kNoSound;
    for (const auto& s : sounds_)
        if (s.first == id) sound = s.second;
    if (ch && sound != kNoSound) {
        if (audio_.isPaused(*ch)) audio_.resume(*ch);
        else audio_.play(sound, *ch, loops, std::move(onComplete));
    }
    last_ = id;
    sfxActive = true;
}

void AudioManager::stopSfx(std::optional<std::string> id) {
    const std::string which = id ? *id : last_;
    if (!which.empty())
        if (auto ch = getChannel(which); ch && audio_.isPlaying(*ch)) audio_.stop(*ch);
    last_.clear();
}

void AudioManager::pauseAllSfx() {
    for (int ch = kFirstSfxChannel; ch <= kLastSfxChannel; ++ch)
        if (audio_.isPlaying(ch)) audio_.pause(ch);
}

void AudioManager::resumeAllSfx() {
    for (int ch = kFirstSfxChannel; ch <= kLastSfxChannel; ++ch)
        if (audio_.isPaused(ch)) audio_.resume(ch);
}

void AudioManager::stopAllSfx() {
    for (int ch = kFirstSfxChannel; ch <= kLastSfxChannel; ++ch)
        if (audio_.isPlaying(ch)) audio_.stop(ch);
    sfxActive = false;
}

bool AudioManager::bgmPlaying() const { return audio_.isPlaying(kMusicChannel) && !fading_; }

bool AudioManager::channelPlaying(int channel) const { return audio_.isPlaying(channel); }

void AudioManager::cancelPendingStop() {
    if (pendingStop_) timers_.cancel(pendingStop_);
    pendingStop_ = {};
    fading_ = false;
}

void AudioManager::playBgm(int loops, AudioDone onComplete) {
    if (bgm_ == kNoSound) return;
    // Without this, music restarted 500 ms into a fade-out would be cut off 1500 ms later by the
    // old stop timer.
    cancelPendingStop();
    if (audio_.isPaused(kMusicChannel)) audio_.resume(kMusicChannel);
    else audio_.play(bgm_, kMusicChannel, loops, std::move(onComplete), kBgmFadeMs);
}

void AudioManager::fadeinBgm() {
    // During a fade-out bgmPlaying() is false, so the music can be brought back before the fade
    // has ended.
    if (bgmPlaying()) return;
    audio_.setVolume(kMusicChannel, data_.getMusic());
    playBgm();
}

void AudioManager::fadeoutBgm() {
    // A second call during the fade returns here, so only one stop timer is pending.
    if (!bgmPlaying()) return;
    audio_.fadeOut(kMusicChannel, kBgmFadeMs);
    fading_ = true;
    pendingStop_ = timers_.after(
        kBgmFadeMs,
        [this] {
            // The timer has already fired, so its handle is cleared first; stopBgm() would
            // otherwise try to cancel it.
            pendingStop_ = {};
            fading_ = false;
            stopBgm();
        },
        lifeToken());
}

void AudioManager::stopBgm() {
    cancelPendingStop();
    if (audio_.isPlaying(kMusicChannel)) audio_.stop(kMusicChannel);
}

void AudioManager::pauseBgm() { audio_.pause(kMusicChannel); }
void AudioManager::resumeBgm() { audio_.resume(kMusicChannel); }

void AudioManager::pauseAll() {
    for (int ch = 1; ch <= 4; ++ch) audio_.pause(ch);
}

void AudioManager::resumeAll() {
    for (int ch = 1; ch <= 4; ++ch) audio_.resume(ch);
}

void AudioManager::setSfxVol(double v) {
    for (int ch = kFirstSfxChannel; ch <= kLastSfxChannel; ++ch) audio_.setVolume(ch, v);
}

void AudioManager::setBgmVol(double v) { audio_.setVolume(kMusicChannel, v); }

void AudioManager::setSfxVolByChannel(double v, int channel) {
    // Channels outside 2..23 are ignored, so an effect volume cannot reach the music on channel 1.
    if (channel >= kFirstSfxChannel && channel <= kLastSfxChannel) audio_.setVolume(channel, v);
}

}  // namespace wok
