/*
 * Runs the SDL audio backend against SDL's dummy driver, so that voices can be checked without a
 * sound card. Each fixture test opens a backend of its own, makes sine clips in memory and asks
 * about the voice ids it gets back. Sound runs in real time on another thread, so a clip's natural
 * end is waited for with a time limit. The last test opens the backend with an unknown driver and
 * expects null and one log line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/diag/log.h"
#include "platform/sdl/sdl_audio.h"

namespace {

using barricade::SdlAudioBackend;

// Makes rate times seconds frames with one sample per channel: 22050 Hz mono for 0.5 s gives 11025
// samples. The peak of 8000 stays well within 16 bits.
eng::AudioClip Tone(const char* name, int rate, int channels, float seconds) {
    const size_t frames = static_cast<size_t>(rate * seconds);
    std::vector<int16_t> s(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    return eng::AudioClip(name, rate, channels, std::move(s));
}

// Polls until `pred` holds or `seconds` pass; the mixer runs on its own thread.
template <class F>
bool Within(double seconds, F pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, in case the condition came true during the final sleep.
    return pred();
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Open, since SDL picks its driver when audio is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays into nothing, at real speed
        audio = SdlAudioBackend::Open();
        if (!audio) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    void TearDown() override {
        // Also runs after a skip, when audio is null and reset does nothing.
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    std::unique_ptr<SdlAudioBackend> audio;
};

TEST_F(AudioTest, ClipsAreConvertedOnceToTheDeviceFormat) {
    const eng::AudioClip mono = Tone("mono", 22050, 1, 0.5f);
    const eng::AudioClip stereo = Tone("stereo", 44100, 2, 0.25f);
    Mix_Chunk* a = audio->ChunkFor(mono);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(audio->ChunkFor(mono), a);
    EXPECT_EQ(audio->cachedClips(), 1u);
    // Bytes per device frame times the frames the clip lasts at the device's rate.
    const double want = mono.length() * audio->deviceRate() * audio->deviceChannels() * audio->deviceBytesPerSample();
    // At 44100 Hz, 2 channels and 2 bytes per sample, 0.5 s would be 88200 bytes; the 1 % leaves
    // room for rounding in the resampler.
    EXPECT_NEAR(a->alen, want, want * 0.01);
    Mix_Chunk* b = audio->ChunkFor(stereo);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(audio->cachedClips(), 2u);
    const eng::AudioClip empty("empty", 44100, 1, {});
    EXPECT_EQ(audio->ChunkFor(empty), nullptr);
    EXPECT_EQ(audio->Play(empty, {}), eng::kNoVoice);
}

TEST_F(AudioTest, VoicesPlayStopAndFinishAndStaleOnesControlNothing) {
    const eng::AudioClip blip = Tone("blip", 44100, 1, 0.05f);
    const eng::AudioClip hum = Tone("hum", 44100, 2, 0.05f);
    const eng::VoiceId once = audio->Play(blip, {.volume = 0.5f});
    ASSERT_NE(once, eng::kNoVoice);
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_TRUE(Within(3.0, [&] { return !audio->IsPlaying(once); }));  // a one-shot ends by itself

    const eng::VoiceId loop = audio->Play(hum, {.loop = true});
    ASSERT_NE(loop, eng::kNoVoice);
    EXPECT_NE(loop, once);  // same channel again, but a new voice
    audio->Stop(once);      // stale: must not touch the loop on that channel
    audio->SetVolume(once, 0.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // four times the clip's length
    EXPECT_TRUE(audio->IsPlaying(loop));
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    EXPECT_FALSE(audio->IsPlaying(eng::kNoVoice));
}

TEST_F(AudioTest, ManyOverlappingSoundsEachGetAVoice) {
    const eng::AudioClip hum = Tone("hum", 44100, 1, 0.05f);
    std::vector<eng::VoiceId> voices;
    // SDL_mixer starts with 8 channels, so 80 sounds need more than the default. They loop, so
    // that none ends before it is checked.
    for (int i = 0; i < 80; ++i) voices.push_back(audio->Play(hum, {.loop = true}));
    for (eng::VoiceId v : voices) {
        ASSERT_NE(v, eng::kNoVoice);
        EXPECT_TRUE(audio->IsPlaying(v));
    }
    // adjacent_find compares neighbours only, so equal ids have to be brought together first.
    std::sort(voices.begin(), voices.end());
    EXPECT_EQ(std::adjacent_find(voices.begin(), voices.end()), voices.end());
    audio->StopAll();
    for (eng::VoiceId v : voices) EXPECT_FALSE(audio->IsPlaying(v));
}

TEST(AudioNoDevice, RunsSilentAfterOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The count covers the whole program, so only the difference says what Open logged.
    const long before = eng::Debug::LineCount();
    EXPECT_EQ(SdlAudioBackend::Open(), nullptr);
    EXPECT_EQ(eng::Debug::LineCount(), before + 1);
    EXPECT_NE(eng::Debug::LastLine().find("running silent"), std::string::npos);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
