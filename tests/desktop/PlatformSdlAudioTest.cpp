/*
 * Writes a short WAV file and plays it through SdlAudio on SDL's dummy driver. Completion
 * callbacks are collected in local variables and arrive through poll(), so the test polls before
 * it expects a result. It covers a sound that ends by itself, one that is stopped and one that is
 * replaced on its channel.
 */
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformDesktopFixture.h"
#include "platform/sdl/audio/SdlAudio.h"

namespace wok::sdl {
namespace {

// 16-bit mono PCM WAV of `ms` of a quiet square wave.
void writeWav(const std::string& path, int ms, int rate = 44100) {
    // 150 ms at 44100 Hz gives 6615 frames. The product is 32-bit, so at that rate `ms` has to
    // stay below about 97000.
    std::uint32_t frames = static_cast<std::uint32_t>(rate) * ms / 1000;
    std::vector<std::int16_t> pcm(frames);
    // The sign flips every 50 samples, a 441 Hz tone at the default rate.
    for (std::uint32_t i = 0; i < frames; ++i) pcm[i] = (i / 50) % 2 ? 2000 : -2000;
    auto u32 = [](std::ofstream& f, std::uint32_t v) { f.write(reinterpret_cast<char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, std::uint16_t v) { f.write(reinterpret_cast<char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    std::uint32_t bytes = frames * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, static_cast<std::uint32_t>(rate));
    u32(f, static_cast<std::uint32_t>(rate) * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, bytes);
    f.write(reinterpret_cast<char*>(pcm.data()), bytes);
}

TEST(PlatformSdlAudio, PlaysAWavAndReportsCompletionThroughPoll) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::TempDir dir;
    std::string wav = dir.str() + "/tick.wav";
    writeWav(wav, 150);

    // The driver variable has to be set before this line, since SDL chooses its driver when audio
    // starts.
    SdlAudio audio;
    ASSERT_TRUE(audio.isOpen());
    SoundId s = audio.load(wav);
    ASSERT_NE(s, kNoSound);
    EXPECT_EQ(audio.load(wav), s);
    EXPECT_NEAR(audio.durationMs(s), 150, 1);
    EXPECT_EQ(audio.load(dir.str() + "/missing.wav"), kNoSound);

    std::vector<bool> results;
    ASSERT_TRUE(audio.play(s, 2, 1, [&](bool completed) { results.push_back(completed); }));
    EXPECT_TRUE(audio.isPlaying(2));
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(testing::pollUntil(audio, [&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_FALSE(audio.isPlaying(2));

    // Pause, resume and stop on a looping channel; stop reports "not completed".
    ASSERT_TRUE(audio.play(s, 23, -1, [&](bool completed) { results.push_back(completed); }));
    audio.setVolume(23, 0.25);
    EXPECT_DOUBLE_EQ(audio.getVolume(23), 0.25);
    audio.pause(23);
    EXPECT_TRUE(audio.isPaused(23));
    EXPECT_FALSE(audio.isPlaying(23));
    audio.resume(23);
    EXPECT_TRUE(audio.isPlaying(23));
    audio.stop(23);
    EXPECT_EQ(results.size(), 1u);  // not inside the call
    audio.poll(0);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));

    // A replaced play reports once, the new one keeps its own callback.
    int first = 0, second = 0;
    audio.play(s, 3, -1, [&](bool) { ++first; });
    // A completed play adds 1 and a cut-off one 100, so a final 1 means exactly one completion.
    // The first play loops without end, so its single report can only come from being replaced.
    audio.play(s, 3, 0, [&](bool c) { second += c ? 1 : 100; });
    ASSERT_TRUE(testing::pollUntil(audio, [&] { return second != 0; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace wok::sdl
