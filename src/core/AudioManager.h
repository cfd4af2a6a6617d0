#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/display/Assets.h"
#include "platform/loop/Ref.h"
#include "platform/timer/Timers.h"

namespace wok {

class GameData;

// Every sound of the game: effects by id on fixed channels 2..23, the music
// on channel 1. Volumes come from the saved record; they are applied here but
// never stored.
class AudioManager : public Living {
public:
    // One row per effect: the id and its channel. "coin" owns three rows
    // (21, 22, 23); its channel is the first.
    static const std::vector<std::pair<std::string, int>>& soundTable();
    static constexpr int kMusicChannel = 1;
    static constexpr int kFirstSfxChannel = 2;
    static constexpr int kLastSfxChannel = 23;
    static constexpr double kBgmFadeMs = 2000;

    AudioManager(Audio& audio, Timers& timers, const Assets& assets, const GameData& data);
    ~AudioManager() override;

    // Loads every effect and the music once, then applies the saved effects
    // volume on channels 2..23 and the saved music volume on channel 1.
    void init();
    bool initialised() const { return initialised_; }

    std::optional<int> getChannel(const std::string& id) const;

    // loops: 0 once, -1 until stopped, n > 0 that many more times. onComplete
    // gets true when the sound played to its end. A paused channel is resumed
    // instead (loops and onComplete are then unused).
    void playSfx(const std::string& id, int loops = 0, AudioDone onComplete = {},
                 std::optional<int> channel = std::nullopt);
    // Stops the id's channel (default: the last effect) and forgets the last effect.
    void stopSfx(std::optional<std::string> id = std::nullopt);
    void pauseAllSfx();
    void resumeAllSfx();
    void stopAllSfx();

    // Music. A fading-out channel counts as not playing; starting the music
    // cancels a pending fade-out stop.
    void playBgm(int loops = -1, AudioDone onComplete = {});
    void fadeinBgm();
    void fadeoutBgm();
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    void pauseAll();   // channels 1..4
    void resumeAll();  // channels 1..4

    void setSfxVol(double v);
    void setBgmVol(double v);
    void setSfxVolByChannel(double v, int channel);
    void free() {}

    // True after any playSfx, false after stopAllSfx (not after stopSfx).
    bool sfxActive = false;
    const std::string& lastSfx() const { return last_; }
    bool bgmPlaying() const;  // playing and not fading out
    bool channelPlaying(int channel) const;

private:
    void cancelPendingStop();

    Audio& audio_;
    Timers& timers_;
    const Assets& assets_;
    const GameData& data_;
    std::vector<std::pair<std::string, SoundId>> sounds_;  // id -> loaded sound
    SoundId bgm_ = kNoSound;
    std::string last_;
    TimerHandle pendingStop_;
    bool fading_ = false;
    bool initialised_ = false;
};

}  // namespace wok
