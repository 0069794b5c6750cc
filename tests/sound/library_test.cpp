// The sound library: what it registers, how a bad recipe is skipped, and the
// PCM cache (hits are exact, stale or damaged files are remade).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/analysis.h"
#include "engine/audio/clip.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/resources.h"
#include "sound/sound_library.h"
#include "sound/sound_mix.h"

namespace {

namespace fs = std::filesystem;
using barricade::sound::SoundLibrary;
using eng::AudioClip;

class SoundLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("bc_sound_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(BARRICADE_TEST_DATA) / "sound", root_ / "assets", fs::copy_options::recursive);
        eng::Resources::Clear();
        eng::Debug::SetQuiet(true);
    }
    void TearDown() override {
        eng::Resources::Clear();
        eng::Debug::SetQuiet(false);
        fs::remove_all(root_);
    }

    SoundLibrary::Options Opts(bool background = false) const {
        SoundLibrary::Options o;
        o.assetsDir = (root_ / "assets").string();
        o.cacheDir = (root_ / "cache").string();
        o.musicInBackground = background;
        o.firstMusic = "loop";
        return o;
    }

    /// Loads a fresh library (as a new run of the game would) and returns its counts.
    SoundLibrary::Stats LoadOnce() {
        eng::Resources::Clear();
        SoundLibrary lib(Opts());
        lib.Load();
        return lib.stats();
    }

    static std::vector<int16_t> Pcm(const std::string& path) {
        auto c = eng::Resources::LoadShared<AudioClip>(path);
        return c ? c->samples() : std::vector<int16_t>{};
    }

    fs::path root_;
};

TEST_F(SoundLibraryTest, RegistersEveryGoodRecipeAndSkipsABadOneWithOneLogLine) {
    SoundLibrary lib(Opts());
    const long before = eng::Debug::LineCount();
    lib.Load();
    EXPECT_EQ(lib.Sounds(), (std::vector<std::string>{"blip", "hiss"}));
    EXPECT_EQ(lib.Music(), (std::vector<std::string>{"loop"}));
    EXPECT_EQ(lib.stats().failed, 1);
    EXPECT_EQ(eng::Debug::LineCount() - before, 1);
    EXPECT_NE(eng::Debug::LastLine().find("sounds/broken_decay.json: field 'voices[0].env.decay': expected a number"),
              std::string::npos)
        << eng::Debug::LastLine();

    auto blip = eng::Resources::LoadShared<AudioClip>("Sounds/blip");
    ASSERT_TRUE(blip);
    EXPECT_EQ(blip, lib.Sound("blip"));
    EXPECT_EQ(blip->name(), "blip");
    // Made at its category's loudness, not at the recipe's peak.
    const float made = eng::audio::MeasureLoudness(*blip).momentaryMax;
    EXPECT_NEAR(made, barricade::sound::mix::TargetLoudness(barricade::sound::mix::Category::ui), 0.3f);
    EXPECT_EQ(eng::Resources::LoadShared<AudioClip>("Sounds/broken_decay"), nullptr);
    auto loop = eng::Resources::LoadShared<AudioClip>("Music/loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(loop->channels(), 2);
    EXPECT_NEAR(loop->length(), 2.0f, 1e-3f);  // 32 sixteenths at 240 bpm
    EXPECT_EQ(eng::Resources::LoadShared<AudioClip>("Music/none"), nullptr);
}

TEST_F(SoundLibraryTest, WarmCacheGivesTheSamePcmWithoutSynthesising) {
    const SoundLibrary::Stats cold = LoadOnce();
    EXPECT_EQ(cold.soundsMade, 2);
    EXPECT_EQ(cold.musicMade, 1);
    const auto hiss = Pcm("Sounds/hiss"), loop = Pcm("Music/loop");
    ASSERT_FALSE(hiss.empty());
    ASSERT_FALSE(loop.empty());

    const SoundLibrary::Stats warm = LoadOnce();
    EXPECT_EQ(warm.soundsFromCache, 2);
    EXPECT_EQ(warm.soundsMade, 0);
    EXPECT_EQ(warm.musicFromCache, 1);
    EXPECT_EQ(warm.musicMade, 0);
    EXPECT_EQ(Pcm("Sounds/hiss"), hiss);
    EXPECT_EQ(Pcm("Music/loop"), loop);
}

TEST_F(SoundLibraryTest, DamagedCacheFilesAreIgnoredAndRebuilt) {
    LoadOnce();
    const auto blip = Pcm("Sounds/blip"), loop = Pcm("Music/loop");
    const fs::path files[] = {root_ / "cache" / "sounds.pcm", root_ / "cache" / "music_loop.pcm"};
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    } damages[] = {
        {"one flipped byte",
         [](const fs::path& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             f.put('\x5A');
         }},
        {"cut in half", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }},
        {"other text",
         [](const fs::path& p) { eng::WriteFileAtomic(p.string(), "not a cache at all, just some words"); }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        for (const fs::path& f : files) d.apply(f);
        const SoundLibrary::Stats again = LoadOnce();
        EXPECT_EQ(again.soundsMade, 2);
        EXPECT_EQ(again.musicMade, 1);
        EXPECT_EQ(Pcm("Sounds/blip"), blip);
        EXPECT_EQ(Pcm("Music/loop"), loop);
        const SoundLibrary::Stats after = LoadOnce();  // the rewritten files are good again
        EXPECT_EQ(after.soundsFromCache, 2);
        EXPECT_EQ(after.musicFromCache, 1);
    }
}

TEST_F(SoundLibraryTest, AnEditedRecipeIsRemadeAndTheOthersComeFromCache) {
    LoadOnce();
    const auto blip = Pcm("Sounds/blip"), hiss = Pcm("Sounds/hiss");
    const fs::path file = root_ / "assets" / "sounds" / "blip.json";
    std::string text;
    ASSERT_TRUE(eng::ReadWholeFile(file.string(), text));
    const size_t at = text.find("\"freq\": 660");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "\"freq\": 440");
    ASSERT_TRUE(eng::WriteFileAtomic(file.string(), text));

    const SoundLibrary::Stats s = LoadOnce();
    EXPECT_EQ(s.soundsMade, 1);
    EXPECT_EQ(s.soundsFromCache, 1);
    EXPECT_NE(Pcm("Sounds/blip"), blip);
    EXPECT_EQ(Pcm("Sounds/hiss"), hiss);
}

TEST_F(SoundLibraryTest, AskingForATrackStillBeingMadeYieldsNothingAtOnce) {
    // The worker waits at the start of the track until this test lets it go,
    // so "still being made" is certain.
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    SoundLibrary::Options o = Opts(true);
    o.beforeTrack = [go](const std::string&) { go.wait(); };
    SoundLibrary lib(o);
    lib.Load();
    EXPECT_TRUE(eng::Resources::LoadShared<AudioClip>("Sounds/blip"));  // effects are ready at once
    EXPECT_FALSE(lib.MusicReady("loop"));
    EXPECT_EQ(eng::Resources::LoadShared<AudioClip>("Music/loop"), nullptr);  // a wait here would hang the test

    release.set_value();
    lib.WaitForMusic();
    EXPECT_TRUE(lib.MusicReady("loop"));
    EXPECT_FALSE(lib.MusicReady("menu"));
    auto loop = eng::Resources::LoadShared<AudioClip>("Music/loop");
    ASSERT_TRUE(loop);
    EXPECT_NEAR(loop->length(), 2.0f, 1e-3f);
    EXPECT_EQ(lib.stats().musicMade, 1);
    EXPECT_TRUE(fs::is_regular_file(root_ / "cache" / "music_loop.pcm"));
}

// A cached track other than the title's stays on disk until a screen asks for
// it: the title does not hold every track in memory.
TEST_F(SoundLibraryTest, ACachedTrackIsReadOnlyWhenAskedFor) {
    fs::copy_file(root_ / "assets" / "music" / "loop.json", root_ / "assets" / "music" / "encore.json");
    LoadOnce();  // makes and caches both
    const auto encore = Pcm("Music/encore");
    ASSERT_FALSE(encore.empty());
    eng::Resources::Clear();

    std::mutex mu;
    std::vector<std::string> started;
    SoundLibrary::Options o = Opts(true);
    o.beforeTrack = [&](const std::string& name) {
        std::lock_guard lock(mu);
        started.push_back(name);
    };
    SoundLibrary lib(o);
    lib.Load();
    const auto waitFor = [](const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    };
    ASSERT_TRUE(waitFor([&] { return lib.MusicReady("loop"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // time enough for an eager worker to go on
    {
        std::lock_guard lock(mu);
        EXPECT_EQ(started, std::vector<std::string>{"loop"});
    }
    EXPECT_FALSE(lib.MusicReady("encore"));

    EXPECT_EQ(eng::Resources::LoadShared<AudioClip>("Music/encore"), nullptr);  // asked: read in the background
    ASSERT_TRUE(waitFor([&] { return eng::Resources::LoadShared<AudioClip>("Music/encore") != nullptr; }));
    EXPECT_EQ(Pcm("Music/encore"), encore);
    EXPECT_EQ(lib.stats().musicFromCache, 2);
    EXPECT_EQ(lib.stats().musicMade, 0);
}

// A game closed at once (its title's track still being read) leaves the
// effects for the next start all the same.
TEST_F(SoundLibraryTest, TheEffectCacheIsWrittenThoughTheLibraryGoesAtOnce) {
    SoundLibrary::Options o = Opts(true);
    o.beforeTrack = [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); };
    {
        SoundLibrary lib(o);
        lib.Load();
        EXPECT_EQ(lib.stats().soundsMade, 2);
    }
    EXPECT_TRUE(fs::is_regular_file(root_ / "cache" / "sounds.pcm"));
    const SoundLibrary::Stats next = LoadOnce();
    EXPECT_EQ(next.soundsFromCache, 2);
    EXPECT_EQ(next.soundsMade, 0);
}

// The title asks for its track while it is built, before its first frame;
// the track is read (or made) only after that frame, at the second poll.
TEST_F(SoundLibraryTest, MusicAfterTheFirstFrameStartsAtTheSecondPoll) {
    LoadOnce();  // the track is cached: reading it is all there is to do
    eng::Resources::Clear();
    std::mutex mu;
    std::vector<std::string> started;
    SoundLibrary::Options o = Opts(true);
    o.musicAfterFirstFrame = true;
    o.beforeTrack = [&](const std::string& name) {
        std::lock_guard lock(mu);
        started.push_back(name);
    };
    const auto startedNow = [&] {
        std::lock_guard lock(mu);
        return started;
    };
    SoundLibrary lib(o);
    lib.Load();
    EXPECT_EQ(eng::Resources::LoadShared<AudioClip>("Music/loop"), nullptr);  // asked for by the title
    lib.Poll();                                                               // in its first frame
    std::this_thread::sleep_for(std::chrono::milliseconds(100));              // time enough for an eager worker
    EXPECT_TRUE(startedNow().empty());
    EXPECT_FALSE(lib.MusicReady("loop"));

    lib.Poll();  // the next frame
    for (int i = 0; i < 500 && !lib.MusicReady("loop"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(lib.MusicReady("loop"));
    EXPECT_EQ(startedNow(), std::vector<std::string>{"loop"});
    EXPECT_EQ(lib.stats().musicFromCache, 1);
}

// A directory or FIFO where a cache file goes is a miss: the clips are made,
// start-up neither aborts nor hangs, and what is there is left alone.
TEST_F(SoundLibraryTest, SomethingOtherThanAFileInACachePlaceIsMadeAfresh) {
    LoadOnce();
    const auto blip = Pcm("Sounds/blip"), loop = Pcm("Music/loop");
    const fs::path bundle = root_ / "cache" / "sounds.pcm", track = root_ / "cache" / "music_loop.pcm";
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        fs::remove_all(bundle);
        fs::remove_all(track);
        if (fifo) {
            ASSERT_EQ(::mkfifo(bundle.c_str(), 0600), 0);
            ASSERT_EQ(::mkfifo(track.c_str(), 0600), 0);
        } else {
            fs::create_directories(bundle / "inside");
            fs::create_directories(track / "inside");
        }
        auto made = std::async(std::launch::async, [&] { return LoadOnce(); });
        ASSERT_EQ(made.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "start-up hung";
        const SoundLibrary::Stats s = made.get();
        EXPECT_EQ(s.soundsMade, 2);
        EXPECT_EQ(s.musicMade, 1);
        EXPECT_EQ(Pcm("Sounds/blip"), blip);
        EXPECT_EQ(Pcm("Music/loop"), loop);
        EXPECT_EQ(fs::is_directory(bundle), !fifo);
        EXPECT_EQ(fs::is_fifo(track), fifo);
    }
}

TEST(SoundCache, RoundTripKeepsNamesKeysAndSamples) {
    const fs::path file = fs::temp_directory_path() / ("bc_sound_cache_" + std::to_string(::getpid()) + ".pcm");
    // A second of two tones, as smooth as synthesised music: the cache holds it in far less than its PCM.
    std::vector<int16_t> tone(2 * 44100);
    for (size_t i = 0; i < tone.size() / 2; ++i) {
        const double t = static_cast<double>(i) / 44100.0;
        tone[2 * i] = static_cast<int16_t>(12000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * t));
        tone[2 * i + 1] = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265358979 * 660.0 * t));
    }
    std::vector<barricade::sound::sound_cache::Entry> in = {
        // The extremes, where a guess from the samples before runs past 16 bits.
        {0x1234, std::make_shared<AudioClip>("mono", 44100, 1,
                                             std::vector<int16_t>{1, -2, 32767, -32767, -32768, 32767, -32768, 0})},
        {barricade::sound::sound_cache::KeyOf("{}"),
         std::make_shared<AudioClip>("stereo", 22050, 2, std::vector<int16_t>{5, 6, 7, 8})},
        {7, std::make_shared<AudioClip>("silent", 44100, 2, std::vector<int16_t>{})},
        {8, std::make_shared<AudioClip>("tone", 44100, 2, tone)},
    };
    using barricade::sound::sound_cache::Packing;
    std::vector<barricade::sound::sound_cache::Entry> out;
    std::string why;
    for (const Packing packing : {Packing::raw, Packing::deflated}) {
        SCOPED_TRACE(packing == Packing::raw ? "raw" : "deflated");
        ASSERT_TRUE(barricade::sound::sound_cache::Write(file.string(), in, packing));
        const uintmax_t pcmBytes = tone.size() * sizeof(int16_t);
        if (packing == Packing::deflated)
            EXPECT_LT(fs::file_size(file), pcmBytes / 3);
        else
            EXPECT_GT(fs::file_size(file), pcmBytes);
        ASSERT_TRUE(barricade::sound::sound_cache::Read(file.string(), out, why)) << why;
        ASSERT_EQ(out.size(), in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            EXPECT_EQ(out[i].key, in[i].key);
            EXPECT_EQ(out[i].clip->name(), in[i].clip->name());
            EXPECT_EQ(out[i].clip->sampleRate(), in[i].clip->sampleRate());
            EXPECT_EQ(out[i].clip->channels(), in[i].clip->channels());
            EXPECT_EQ(out[i].clip->samples(), in[i].clip->samples());
        }
    }
    fs::remove(file);
    EXPECT_FALSE(barricade::sound::sound_cache::Read(file.string(), out, why));
    EXPECT_EQ(why, "missing");
    // A recipe's key changes with its text.
    EXPECT_NE(barricade::sound::sound_cache::KeyOf("{\"a\": 1}"), barricade::sound::sound_cache::KeyOf("{\"a\": 2}"));
}

}  // namespace
