/*
 * Plays sounds on numbered SDL_mixer channels and reports each end through a callback run from
 * poll(). Every play gets a fresh generation number, stored both in playing_ for its channel and
 * as its key in plays_. When the mixer finishes a channel, onFinished() queues the channel with
 * its generation under a mutex; poll() later looks the generation up and runs the callback on the
 * polling thread. Stopping, fading or replacing a sound marks its play as cut first, so the
 * callback can tell a natural end from a broken one.
 */
#include "platform/sdl/audio/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

namespace wok::sdl {

namespace {
// More mixer channels than the game uses, so channel n is always n.
constexpr int kMixerChannels = 32;
std::atomic<SdlAudio*> g_active{nullptr};
// Starts at 1 because 0 in playing_ means that the channel has no play.
std::atomic<std::uint64_t> g_nextGeneration{1};

// Scales 0..1 to the mixer's 0..128 and rounds, so 0.5 becomes 64.
int toMixVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
    for (int i = 0; i <= kLastChannel; ++i) {
        volumes_[i] = 1;
        playing_[i] = 0;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    // Durations are computed from the format the mixer reports. Stereo 16-bit gives 2 * (16 / 8) =
    // 4 bytes a frame.
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = channels * (SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kMixerChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    g_active = this;
    Mix_ChannelFinished(&SdlAudio::channelFinished);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Stop without delivering: nobody is left to hear the callbacks.
    Mix_ChannelFinished(nullptr);
    g_active = nullptr;
    // Channels must be silent before their chunks are freed, and chunks must be freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    for (Sound& s : sounds_) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::channelFinished(int channel) {
    if (SdlAudio* self = g_active.load()) self->onFinished(channel);
}

void SdlAudio::onFinished(int channel) {
    if (!validChannel(channel)) return;
    // The generation is read at the moment of the finish, because a later play on this channel
    // will overwrite it. The lock covers just the append, which keeps the audio thread's wait
    // short.
    std::uint64_t gen = playing_[channel].load();
    std::lock_guard lock(finishedMutex_);
    finished_.emplace_back(channel, gen);
}

SoundId SdlAudio::load(const std::string& path) {
    // Paths that loaded before return the same id. A failed load is not remembered, so a later
    // call tries the file again.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    if (!open_ || path.empty()) return kNoSound;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return kNoSound;
    // The converter's buffer has room for its widest step, several times the sound: keep the sound.
    if (chunk->allocated && chunk->alen > 0)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen)) chunk->abuf = static_cast<Uint8*>(fitted);
    // Bytes divided by bytes per second: 176400 bytes at 4 bytes a frame and 44100 Hz last 1000
    // ms.
    double ms = (frequency_ > 0 && frameBytes_ > 0)
                    ? 1000.0 * chunk->alen / (static_cast<double>(frameBytes_) * frequency_)
                    : 0;
    sounds_.push_back({chunk, ms});
    // Taken after the push, so the first sound has id 1 and lookups use id - 1.
    SoundId id = static_cast<SoundId>(sounds_.size());
    byPath_[path] = id;
    return id;
}

double SdlAudio::durationMs(SoundId sound) const {
    if (sound < 1 || sound > static_cast<int>(sounds_.size())) return 0;
    return sounds_[sound - 1].durationMs;
}

void SdlAudio::markCut(int channel) {
    // A channel that is no longer playing ended by itself: keep it completed.
    if (!Mix_Playing(channel)) return;
    if (auto it = plays_.find(playing_[channel].load()); it != plays_.end()) it->second.cut = true;
}

bool SdlAudio::play(SoundId sound, int channel, int loops, AudioDone onDone, double fadeInMs) {
    if (!open_ || !validChannel(channel) || sound < 1 || sound > static_cast<int>(sounds_.size()))
        return false;
    // To the mixer -1 means loop without end; anything lower is played once.
    if (loops < -1) loops = 0;
    // Halting first runs the finished callback of the old play (synchronously,
    // under the mixer's lock) before the new generation is published, so each
    // finish is matched to the play it belongs to.
    markCut(channel);
    Mix_HaltChannel(channel);
    std::uint64_t gen = g_nextGeneration++;
    plays_[gen] = Play{std::move(onDone), false};
    playing_[channel] = gen;
    // Set before starting, since a fade-in climbs to the volume the channel has at that moment.
    Mix_Volume(channel, toMixVolume(volumes_[channel]));
    Mix_Chunk* chunk = sounds_[sound - 1].chunk;
    int got = fadeInMs > 0 ? Mix_FadeInChannel(channel, chunk, loops, static_cast<int>(fadeInMs))
                           : Mix_PlayChannel(channel, chunk, loops);
    if (got != channel) {
        // Nothing started, so the play is withdrawn and its callback is dropped without being
        // called; the caller learns of it from the false result.
        playing_[channel] = 0;
        plays_.erase(gen);
        return false;
    }
    return true;
}

void SdlAudio::fadeOut(int channel, double ms) {
    if (!open_) return;
    forChannels(channel, [&](int c) {
        if (!isPlaying(c)) return;
        markCut(c);
        // The cast below would turn a fade under 1 ms into 0, so it is a plain halt.
        if (ms < 1) {
            Mix_HaltChannel(c);
        } else {
            Mix_FadeOutChannel(c, static_cast<int>(ms));
        }
    });
}

void SdlAudio::stop(int channel) {
    if (!open_) return;
    forChannels(channel, [&](int c) {
        markCut(c);
        Mix_HaltChannel(c);
    });
}

void SdlAudio::pause(int channel) {
    if (!open_) return;
    forChannels(channel, [](int c) { Mix_Pause(c); });
}

void SdlAudio::resume(int channel) {
    if (!open_) return;
    forChannels(channel, [](int c) { Mix_Resume(c); });
}

bool SdlAudio::isPlaying(int channel) const {
    // The mixer counts a paused channel as playing, hence the second test.
    return open_ && validChannel(channel) && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool SdlAudio::isPaused(int channel) const {
    return open_ && validChannel(channel) && Mix_Playing(channel) && Mix_Paused(channel);
}

void SdlAudio::setVolume(int channel, double volume) {
    // clamp() would let NaN through. The volume is stored even when the mixer is closed, so
    // getVolume() still answers with it.
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    forChannels(channel, [&](int c) {
        volumes_[c] = volume;
        if (open_) Mix_Volume(c, toMixVolume(volume));
    });
}

double SdlAudio::getVolume(int channel) const { return validChannel(channel) ? volumes_[channel] : 0; }

void SdlAudio::poll(double) {
    std::vector<std::pair<int, std::uint64_t>> finished;
    {
        // Swapping keeps the lock short and leaves it free while callbacks run, as a callback that
        // halts a channel enters onFinished(), which takes the same mutex.
        std::lock_guard lock(finishedMutex_);
        finished.swap(finished_);
    }
    // Take every callback out before running any: a callback may play again.
    std::vector<std::pair<AudioDone, bool>> due;
    for (auto [channel, gen] : finished) {
        auto it = plays_.find(gen);
        // A generation with no entry, such as 0, has nothing to deliver.
        if (it == plays_.end()) continue;
        due.emplace_back(std::move(it->second.onDone), !it->second.cut);
        plays_.erase(it);
    }
    for (auto& [fn, completed] : due)
        if (fn) fn(completed);
}

}  // namespace wok::sdl
