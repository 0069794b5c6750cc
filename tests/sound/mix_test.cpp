// The shipped clips as the game makes them, heard against each other: each at
// its category's loudness, no offset, every pair that means different things
// apart in sound, and the low sounds still there on a small speaker. The clips
// are made once per run and shared by these tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/analysis.h"
#include "engine/audio/synth.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "sound/sound_mix.h"

namespace {

namespace fs = std::filesystem;
namespace mix = barricade::sound::mix;
using eng::AudioClip;

struct Made {
    std::string name;
    mix::Category category;
    AudioClip clip;
    eng::audio::Loudness loudness;
    eng::audio::MelPicture mel;
};

const std::vector<Made>& Clips() {
    static const std::vector<Made> clips = [] {
        std::vector<fs::path> files;
        for (const char* sub : {"sounds", "music"})
            for (const auto& e : fs::directory_iterator(fs::path(eng::PlatformInfo::AssetsDir()) / sub))
                if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<Made> out(files.size());
        std::atomic<size_t> next{0};
        auto work = [&] {
            for (size_t i; (i = next.fetch_add(1)) < files.size();) {
                const fs::path& f = files[i];
                std::string text;
                if (!eng::ReadWholeFile(f.string(), text)) continue;
                const bool music = f.parent_path().filename() == "music";
                Made& m = out[i];
                m.name = f.stem().string();
                m.category = mix::CategoryOf(m.name, music);
                eng::synth::Recipe r = eng::synth::CompileText(text, f.filename().string());
                r.loudness = mix::TargetLoudness(m.category);
                m.clip = eng::synth::Render(r, m.name);
                m.loudness = eng::audio::MeasureLoudness(m.clip);
                if (!music) m.mel = eng::audio::MelBands(m.clip);
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < std::max(2u, std::thread::hardware_concurrency()); ++t) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        return out;
    }();
    return clips;
}

const Made& Clip(const std::string& name) {
    for (const Made& m : Clips())
        if (m.name == name) return m;
    ADD_FAILURE() << "no clip " << name;
    return Clips().front();
}

float Level(const Made& m) {
    return m.category == mix::Category::music ? m.loudness.integrated : m.loudness.momentaryMax;
}

TEST(Mix, EveryClipIsMadeAtItsCategorysLoudness) {
    ASSERT_GT(Clips().size(), 40u);
    std::map<mix::Category, std::pair<float, float>> range;
    for (const Made& m : Clips()) {
        SCOPED_TRACE(m.name);
        EXPECT_NEAR(Level(m), mix::TargetLoudness(m.category), 0.5f)
            << "a clip that cannot reach it peaks at the ceiling";
        EXPECT_LE(m.clip.peak(), eng::synth::kLoudnessCeiling + 1e-3f);
        auto [it, added] = range.try_emplace(m.category, Level(m), Level(m));
        it->second.first = std::min(it->second.first, Level(m));
        it->second.second = std::max(it->second.second, Level(m));
    }
    EXPECT_EQ(range.size(), std::size(mix::kCategories));
    // The order a player hears: a shot and a blast over the crowd, the crowd and the music under them.
    const auto target = [](mix::Category c) { return mix::TargetLoudness(c); };
    EXPECT_GE(target(mix::Category::explosions), target(mix::Category::guns));
    EXPECT_GE(target(mix::Category::guns) - target(mix::Category::zombies), 3.0f);
    EXPECT_GE(target(mix::Category::ui), target(mix::Category::zombies));
    for (const char* track : {"menu", "armory", "battle"})
        EXPECT_LE(Clip(track).loudness.momentaryMax, target(mix::Category::guns) - 4.0f) << track;
}

TEST(Mix, NoClipRidesOnAnOffset) {
    for (const Made& m : Clips()) EXPECT_LT(eng::audio::DcOffset(m.clip), 0.002f) << m.name;
}

/// What a clip means: variants of one family (groan 1..5) and the parts of a
/// held gun (its start, loop and tail) mean the same thing.
std::string Meaning(std::string n) {
    for (const char* part : {"_loop", "_tail"})
        if (n.size() > 5 && n.substr(n.size() - 5) == part) n.resize(n.size() - 5);
    if (n == "sfx_zombie_gruzz_boss") return "sfx_zombie_gruzz";  // a groan, a bigger one
    while (!n.empty() && std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
    if (!n.empty() && n.back() == '_') n.pop_back();
    return n;
}

TEST(Mix, ClipsThatMeanDifferentThingsSoundApart) {
    // The guns in the hand share the one shot sequence: told apart by the
    // shape of each shot in time and frequency, not by its length alone.
    constexpr float kMaxMatch = 0.93f;
    std::vector<const Made*> effects;
    for (const Made& m : Clips())
        if (m.category != mix::Category::music) effects.push_back(&m);
    std::string close;
    for (size_t i = 0; i < effects.size(); ++i)
        for (size_t j = i + 1; j < effects.size(); ++j) {
            const Made& a = *effects[i];
            const Made& b = *effects[j];
            if (Meaning(a.name) == Meaning(b.name)) continue;
            const float tf = eng::audio::TimeFrequencyMatch(a.mel, b.mel);
            if (tf >= kMaxMatch) {
                char line[160];
                std::snprintf(line, sizeof line, "  %s ~ %s: %.3f\n", a.name.c_str(), b.name.c_str(),
                              static_cast<double>(tf));
                close += line;
            }
        }
    EXPECT_TRUE(close.empty()) << "pairs that sound alike:\n" << close;
}

TEST(Mix, LowSoundsCarryOnASmallSpeaker) {
    // The drum, the bosses and the zombies' attacks: heard on a phone, not only felt on a subwoofer.
    const char* low[] = {"sfx_drum",           "sfx_zombie_gruzz_boss", "sfx_boss_shot_bullet",
                         "sfx_boss_shot_fire", "sfx_boss_shot_stone",   "sfx_zom_attack_1",
                         "sfx_zom_attack_2",   "sfx_zom_attack_3",      "sfx_zom_attack_4",
                         "sfx_zom_attack_5"};
    for (const char* name : low) {
        const AudioClip& c = Clip(name).clip;
        EXPECT_LT(eng::audio::SmallSpeakerLoss(c), 6.0f) << name;
        EXPECT_LT(eng::audio::EnergyFraction(c, 0.0f, 40.0f), 0.02f) << name << ": energy under 40 Hz no speaker plays";
        EXPECT_GT(eng::audio::EnergyFraction(c, 2000.0f, 6000.0f), 0.02f) << name << ": no presence";
    }
}

}  // namespace
