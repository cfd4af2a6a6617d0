/*
 * Checks channel playback against a hand-set clock, with no real time passing. Sounds are loaded
 * to ids and played on numbered channels, and each finished or stopped sound puts a line in a
 * shared list through its callback. Callbacks are delivered by poll, so a test chooses between
 * moving the clock alone, which changes what the channels report, and moving it and polling, which
 * also delivers. The music test reads the recorded trace as well.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/test/audio/TestAudio.h"

namespace wok {
namespace {

struct PlatformAudio : ::testing::Test {
    // Declared before audio, which is constructed from it.
    ManualClock clock;
    TestAudio audio{clock};
    std::vector<std::string> done;  // "<tag> completed|stopped" in delivery order

    // Builds a completion callback that writes its tag with the outcome: true for a sound that ran
    // to its end, false for one cut off.
    AudioDone note(std::string tag) {
        return [this, tag](bool completed) { done.push_back(tag + (completed ? " completed" : " stopped")); };
    }
    // Moves the clock to an absolute time, not by a step, and then delivers whatever has ended by
    // then.
    void to(double ms) {
        clock.set(ms);
        audio.poll(clock.nowMs());
    }
};

// The loop argument counts repeats after the first pass: 0 plays 300 ms, 2 plays three passes or
// 900 ms, and -1 goes on without end. A sound with no set duration lasts 1000 ms.
TEST_F(PlatformAudio, LoopCountSetsTheEndAndEndlessNeverCompletes) {
    audio.setDuration("a.wav", 300);
    SoundId a = audio.load("a.wav");
    SoundId b = audio.load("b.wav");
    EXPECT_EQ(audio.load("a.wav"), a);
    EXPECT_DOUBLE_EQ(audio.durationMs(a), 300);
    EXPECT_DOUBLE_EQ(audio.durationMs(b), 1000);

    ASSERT_TRUE(audio.play(a, 2, 0, note("once")));
    ASSERT_TRUE(audio.play(a, 3, 2, note("thrice")));
    ASSERT_TRUE(audio.play(b, 4, -1, note("endless")));
    to(299);
    EXPECT_TRUE(done.empty());
    to(300);
    EXPECT_EQ(done, (std::vector<std::string>{"once completed"}));
    EXPECT_FALSE(audio.isPlaying(2));
    to(899);
    EXPECT_TRUE(audio.isPlaying(3));
    to(900);
    to(60000);
    EXPECT_EQ(done, (std::vector<std::string>{"once completed", "thrice completed"}));
    EXPECT_TRUE(audio.isPlaying(4));
}

TEST_F(PlatformAudio, CompletionsWaitForPollAndNeverRunInsideTheCall) {
    SoundId s = audio.load("s.wav");
    audio.play(s, 2, 0, note("first"));
    // The clock is set without polling, so the stop at 100 ms leaves its callback waiting. The
    // second sound starts here too and ends at 1100.
    clock.set(100);
    audio.stop(2);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(audio.isPlaying(2));
    // Ended by the clock but not yet polled: the channel reads idle already.
    audio.play(s, 3, 0, note("second"));
    clock.set(1100);
    EXPECT_FALSE(audio.isPlaying(3));
    EXPECT_TRUE(done.empty());
    audio.poll(clock.nowMs());
    EXPECT_EQ(done, (std::vector<std::string>{"first stopped", "second completed"}));
}

TEST_F(PlatformAudio, PauseHoldsTheRemainingTimeAndResumeContinues) {
    SoundId s = audio.load("s.wav");
    audio.play(s, 5, 0, note("fx"));
    to(400);
    // Of the 1000 ms, 400 have played; the other 600 are kept and counted from the resume at 5000,
    // giving an end at 5600.
    audio.pause(5);
    EXPECT_FALSE(audio.isPlaying(5));
    EXPECT_TRUE(audio.isPaused(5));
    to(5000);  // a paused sound never ends
    EXPECT_TRUE(done.empty());
    audio.resume(5);
    to(5599);
    EXPECT_TRUE(audio.isPlaying(5));
    to(5600);
    EXPECT_EQ(done, (std::vector<std::string>{"fx completed"}));
}

TEST_F(PlatformAudio, AllChannelsAtOnceAndReplacement) {
    SoundId s = audio.load("s.wav");
    audio.play(s, 2, -1, note("a"));
    audio.play(s, 23, -1, note("b"));
    audio.pause(Audio::kAllChannels);
    EXPECT_TRUE(audio.isPaused(2));
    EXPECT_TRUE(audio.isPaused(23));
    audio.resume(Audio::kAllChannels);
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_TRUE(audio.isPlaying(23));
    // Playing on a busy channel ends the old sound as stopped, so "a" is queued ahead of the two
    // that the stop below ends, which follow in channel order.
    audio.play(s, 2, 0, note("c"));  // replaces "a"
    audio.stop(Audio::kAllChannels);
    to(1);
    EXPECT_EQ(done, (std::vector<std::string>{"a stopped", "c stopped", "b stopped"}));
}

TEST_F(PlatformAudio, ACompletionMayPlayAgainOnItsChannel) {
    SoundId s = audio.load("s.wav");
    int rounds = 0;
    // The function refers to itself by reference, so it must outlive the polls that call it. The
    // third round starts nothing, and the extra poll at 4000 finds no fourth.
    std::function<void(bool)> again = [&](bool) {
        if (++rounds < 3) audio.play(s, 7, 0, again);
    };
    audio.play(s, 7, 0, again);
    for (double t = 1000; t <= 4000; t += 1000) to(t);
    EXPECT_EQ(rounds, 3);
}

TEST_F(PlatformAudio, MusicFadesPauseAndResumeAsATrace) {
    audio.setDuration("bgm.wav", 10000);
    SoundId bgm = audio.load("bgm.wav");
    audio.setVolume(1, 0.8);
    audio.play(bgm, 1, -1, note("bgm"), 2000);
    clock.set(1000);
    // Halfway through the 2000 ms fade-in the level is half the channel volume: 0.8 * 0.5 = 0.4.
    EXPECT_DOUBLE_EQ(audio.level(1), 0.4);
    audio.pause(1);
    clock.set(1500);
    EXPECT_TRUE(audio.isPaused(1));
    audio.resume(1);  // the fade-in goes on from where it stopped
    // The 500 ms pause does not count, so 1500 ms of the fade are done: 0.8 * 0.75 = 0.6.
    clock.set(2000);
    EXPECT_DOUBLE_EQ(audio.level(1), 0.6);
    clock.set(3000);
    audio.fadeOut(1, 2000);
    clock.set(4000);
    EXPECT_DOUBLE_EQ(audio.level(1), 0.4);
    // A finished fade-out ends the sound as stopped, not completed, as the last trace entry shows.
    to(5000);
    EXPECT_FALSE(audio.isPlaying(1));
    EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.8);  // the fade leaves the channel volume alone

    // Each entry holds time, action, channel and detail; loading belongs to no channel and is
    // written with 0. Setting a test duration leaves no entry.
    std::vector<AudioEvent> expected{
        {0, "load", 0, "bgm.wav"},
        {0, "volume", 1, "0.8"},
        {0, "play", 1, "bgm.wav loops=-1 fadeIn=2000"},
        {1000, "pause", 1, ""},
        {1500, "resume", 1, ""},
        {3000, "fadeOut", 1, "2000"},
        {5000, "done", 1, "bgm.wav stopped"},
    };
    EXPECT_EQ(audio.trace(), expected);
}

TEST_F(PlatformAudio, BadInputIsIgnored) {
    SoundId s = audio.load("s.wav");
    audio.failLoad("gone.wav");
    EXPECT_EQ(audio.load("gone.wav"), kNoSound);
    EXPECT_FALSE(audio.play(kNoSound, 2));
    // An id that no load has returned is refused like kNoSound.
    EXPECT_FALSE(audio.play(999, 2));
    // One below zero, one past the highest channel used above, and one far outside: play fails,
    // and the volume reads 0 even after being set.
    for (int ch : {-1, 24, 1000}) {
        EXPECT_FALSE(audio.play(s, ch));
        audio.setVolume(ch, 0.5);
        EXPECT_EQ(audio.getVolume(ch), 0);
        EXPECT_FALSE(audio.isPlaying(ch));
    }
    // Volumes are clamped to 0..1, so 7 reads back as 1 and -1 as 0. After NaN the volume still
    // reads as a plain 0.
    audio.setVolume(3, 7);
    EXPECT_EQ(audio.getVolume(3), 1);
    audio.setVolume(3, -1);
    EXPECT_EQ(audio.getVolume(3), 0);
    audio.setVolume(3, std::nan(""));
    EXPECT_EQ(audio.getVolume(3), 0);
}

}  // namespace
}  // namespace wok
