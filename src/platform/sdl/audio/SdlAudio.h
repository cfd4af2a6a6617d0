#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace wok::sdl {

// SDL_mixer on numbered channels: game channel n is mixer channel n.
// Opens the audio subsystem and the mixer itself; when no device can be
// opened it stays silent (loads fail, plays return false) rather than fail
// the game. Only one instance may be open at a time (the mixer's finished
// callback is process-wide).
class SdlAudio final : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }

    SoundId load(const std::string& path) override;
    double durationMs(SoundId sound) const override;
    bool play(SoundId sound, int channel, int loops = 0, AudioDone onDone = {}, double fadeInMs = 0) override;
    void fadeOut(int channel, double ms) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isPlaying(int channel) const override;
    bool isPaused(int channel) const override;
    void setVolume(int channel, double volume) override;
    double getVolume(int channel) const override;

    void poll(double nowMs) override;

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        double durationMs = 0;
    };
    // A play whose finish has not been delivered yet.
    struct Play {
        AudioDone onDone;
        bool cut = false;  // stopped, faded out or replaced before its end
    };

    static void channelFinished(int channel);  // audio thread (or inside a halt)
    void onFinished(int channel);
    void markCut(int channel);

    bool open_ = false;
    int frequency_ = 0;
    int frameBytes_ = 0;
    std::vector<Sound> sounds_;  // index = SoundId - 1
    std::map<std::string, SoundId> byPath_;
    std::map<std::uint64_t, Play> plays_;  // by generation
    double volumes_[kLastChannel + 1];
    // Generation of the play currently on each channel, read by the audio thread.
    std::atomic<std::uint64_t> playing_[kLastChannel + 1];

    std::mutex finishedMutex_;
    std::vector<std::pair<int, std::uint64_t>> finished_;  // channel, generation
};

}  // namespace wok::sdl
