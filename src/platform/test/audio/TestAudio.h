#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/loop/Clock.h"

namespace wok {

// One recorded call or completion: time on the platform clock, the operation
// ("load", "play", "fadeOut", "stop", "pause", "resume", "volume", "done"),
// the channel (0 for load or "all"), and the details as text.
struct AudioEvent {
    double timeMs = 0;
    std::string op;
    int channel = 0;
    std::string detail;

    bool operator==(const AudioEvent&) const = default;
};
std::string toString(const AudioEvent& e);
// gtest prints events readably with this.
void PrintTo(const AudioEvent& e, std::ostream* os);

// Audio on the platform clock, with no sound device. A sound lasts the time
// the test set for its path (default 1000 ms per pass); completions are
// delivered by poll() once the clock has passed the end. Every call is
// recorded with its time so a test can compare the trace as a table.
class TestAudio final : public Audio {
public:
    explicit TestAudio(const Clock& clock) : clock_(clock) {}

    // Scripting.
    void setDuration(const std::string& path, double ms) { durations_[path] = ms; }
    void setDefaultDuration(double ms) { defaultDuration_ = ms; }
    void failLoad(const std::string& path) { failing_[path] = true; }

    // Inspection.
    const std::vector<AudioEvent>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }
    // Path of the sound on the channel (playing or paused), "" when idle.
    std::string soundOn(int channel) const;
    // Audible level now: channel volume times the current fade factor.
    double level(int channel) const;

    // Audio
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
    struct Channel {
        SoundId sound = kNoSound;
        bool paused = false;
        double pausedAt = 0;
        double naturalEnd = 0;  // infinity when looping endlessly
        double fadeInStart = 0, fadeInMs = 0;
        double fadeOutStart = 0, fadeOutMs = -1;  // -1: no fade-out
        AudioDone onDone;
        double volume = 1;

        double end() const;
    };
    struct Done {
        double timeMs;
        int channel;
        SoundId sound;
        bool completed;
        AudioDone fn;
    };

    double now() const { return clock_.nowMs(); }
    void record(int channel, std::string op, std::string detail = {});
    // Moves channels whose sound has ended by `t` to the pending completions.
    void settle(double t);
    void finish(int channel, double t, bool completed);
    const std::string& pathOf(SoundId s) const;

    const Clock& clock_;
    std::map<std::string, double> durations_;
    std::map<std::string, bool> failing_;
    double defaultDuration_ = 1000;
    std::vector<std::string> paths_;  // index = SoundId - 1
    Channel channels_[kLastChannel + 1];
    std::vector<Done> pending_;
    std::vector<AudioEvent> trace_;
};

}  // namespace wok
