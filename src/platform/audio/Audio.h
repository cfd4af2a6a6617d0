#pragma once

#include <functional>
#include <string>

#include "platform/loop/Pollable.h"

namespace wok {

// Handle of a loaded sound; 0 is "no sound" (a load that failed).
using SoundId = int;
inline constexpr SoundId kNoSound = 0;

// Called once per play when the sound leaves its channel: `completed` is true
// when it played to its end (all loops), false when it was stopped, faded out
// or replaced by another play on the same channel. Always runs from poll().
using AudioDone = std::function<void(bool completed)>;

// Numbered channels: 1 is the music, 2..23 the effects. Channel 0 in
// pause/resume/stop means every channel. Calls with any other channel number
// are ignored (queries answer false / 0).
class Audio : public Pollable {
public:
    static constexpr int kAllChannels = 0;
    static constexpr int kMusicChannel = 1;
    static constexpr int kFirstEffectChannel = 2;
    static constexpr int kLastChannel = 23;

    static constexpr bool validChannel(int ch) { return ch >= 1 && ch <= kLastChannel; }

    // Loads a sound once; loading the same path again returns the same id.
    // Returns kNoSound when the file cannot be read (it is retried next time).
    virtual SoundId load(const std::string& path) = 0;
    // Length of one pass of the sound in ms; 0 for an unknown id.
    virtual double durationMs(SoundId sound) const = 0;

    // Starts `sound` on `channel`, replacing whatever plays there. `loops`:
    // 0 once, n > 0 that many more times, -1 until stopped. `fadeInMs` > 0
    // ramps the channel volume up from silence. Returns false (and calls
    // nothing) for an unknown sound or a bad channel.
    virtual bool play(SoundId sound, int channel, int loops = 0, AudioDone onDone = {},
                      double fadeInMs = 0) = 0;
    // Fades the channel to silence over `ms` and then stops it.
    virtual void fadeOut(int channel, double ms) = 0;
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    // Continues a paused channel where it was; no effect on other channels.
    virtual void resume(int channel) = 0;

    // A sound is on the channel and it is not paused.
    virtual bool isPlaying(int channel) const = 0;
    // A sound is on the channel, held by pause().
    virtual bool isPaused(int channel) const = 0;

    // Channel volume 0..1 (clamped); kept across plays. Channel 0 sets all.
    virtual void setVolume(int channel, double volume) = 0;
    virtual double getVolume(int channel) const = 0;

protected:
    // Runs `f(c)` for every channel when `channel` is kAllChannels, for
    // `channel` alone when it is valid, and not at all otherwise.
    template <class F>
    static void forChannels(int channel, F&& f) {
        if (channel == kAllChannels) {
            for (int c = 1; c <= kLastChannel; ++c) f(c);
        } else if (validChannel(channel)) {
            f(channel);
        }
    }
};

}  // namespace wok
