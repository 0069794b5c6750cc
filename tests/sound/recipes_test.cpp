// The shipped recipes: one per sound name the game plays, each making a clip
// that is audible, not clipped and of a sane length; the music loops cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace {

namespace fs = std::filesystem;
using eng::AudioClip;

// Every sound the game asks for by name, in the order of its enumeration.
const char* const kSoundNames[] = {
    "ui_click_next",
    "ui_click_back",
    "ui_purchase",
    "ui_victory",
    "ui_game_over",
    "ui_wood_board",
    "ui_upgrade",
    "ui_equiped",
    "ui_cannot",
    "sfx_gun_glock",
    "sfx_gun_ak",
    "sfx_gun_ar15",
    "sfx_gun_bazoka",
    "sfx_gun_firegun",
    "sfx_gun_gunmachine",
    "sfx_gun_electric",
    "sfx_gun_shotgun",
    "sfx_gun_m16",
    "sfx_reload",
    "sfx_zombie_gruzz_boss",
    "sfx_zombie_gruzz_1",
    "sfx_zombie_gruzz_2",
    "sfx_zombie_gruzz_3",
    "sfx_zombie_gruzz_4",
    "sfx_zombie_gruzz_5",
    "sfx_zom_attack_1",
    "sfx_zom_attack_2",
    "sfx_zom_attack_3",
    "sfx_zom_attack_4",
    "sfx_zom_attack_5",
    "sfx_drum",
    "sfx_zombie_ruoi_shot",
    "sfx_zom_bullet_explosion",
    "sfx_boss_shot_bullet",
    "sfx_boss_shot_fire",
    "sfx_boss_shot_stone",
    "sfx_throw_big_bomb",
    "sfx_throw",
    "sfx_explosion_grenade",
    "sfx_explosion_bigbomb",
    "sfx_explosion_freeze",
    "sfx_break",
    "sfx_zombie_die1",
    "sfx_zombie_die2",
    "sfx_zombie_die3",
    "sfx_gun_firegun_loop",
    "sfx_gun_firegun_tail",
    "sfx_gun_gunmachine_loop",
    "sfx_gun_gunmachine_tail",
};

fs::path Assets() { return fs::path(eng::PlatformInfo::AssetsDir()); }

AudioClip Synthesise(const fs::path& file, const std::string& shown) {
    std::string text;
    EXPECT_TRUE(eng::ReadWholeFile(file.string(), text)) << file;
    // The sample values do not depend on the thread count; more threads only finish sooner.
    return eng::synth::Render(eng::synth::CompileText(text, shown), file.stem().string(), 4);
}

int FullScaleSamples(const AudioClip& c) {
    int n = 0;
    for (int16_t s : c.samples()) n += (s >= 32767 || s <= -32767);
    return n;
}

std::set<std::string> Stems(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") out.insert(e.path().stem().string());
    return out;
}

TEST(ShippedSounds, ExactlyOneRecipePerSoundName) {
    EXPECT_EQ(std::size(kSoundNames), 49u);
    const std::set<std::string> want(std::begin(kSoundNames), std::end(kSoundNames));
    EXPECT_EQ(Stems(Assets() / "sounds"), want);
}

TEST(ShippedSounds, EachMakesAnAudibleUnclippedClipOfSaneLength) {
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : kSoundNames) {
        SCOPED_TRACE(name);
        const fs::path file = Assets() / "sounds" / (std::string(name) + ".json");
        ASSERT_TRUE(fs::exists(file));
        const AudioClip c = Synthesise(file, std::string("sounds/") + name + ".json");
        EXPECT_EQ(c.sampleRate(), 44100);
        EXPECT_GE(c.length(), 0.04f);
        EXPECT_LE(c.length(), 4.0f);
        EXPECT_GE(c.peak(), 0.2f);
        EXPECT_EQ(FullScaleSamples(c), 0);
        EXPECT_GT(c.rms(), 0.01f);  // above -40 dBFS
        const std::string n(name);
        if (n.size() > 5 && n.substr(n.size() - 5) == "_loop") {
            // A held sound wraps: its seam is no bigger a step than the sound makes itself.
            std::vector<int> jumps;
            for (size_t i = 1; i < c.samples().size(); ++i)
                jumps.push_back(std::abs(c.samples()[i] - c.samples()[i - 1]));
            std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 999 / 1000, jumps.end());
            EXPECT_LE(std::abs(c.samples().front() - c.samples().back()), jumps[jumps.size() * 999 / 1000]);
        } else {
            // Ends at rest, so a one-shot never stops with a click.
            EXPECT_LT(std::abs(c.samples().back()), 330);
        }
        distinct.insert(c.samples());
    }
    EXPECT_EQ(distinct.size(), std::size(kSoundNames)) << "two names make the very same clip";
}

TEST(ShippedMusic, ThreeOrMoreLoopingTracksThatSoundLikeMusic) {
    const std::set<std::string> tracks = Stems(Assets() / "music");
    EXPECT_GE(tracks.size(), 3u);
    EXPECT_TRUE(tracks.count("menu"));
    EXPECT_TRUE(tracks.count("battle"));
    for (const std::string& name : tracks) {
        SCOPED_TRACE(name);
        const AudioClip c = Synthesise(Assets() / "music" / (name + ".json"), "music/" + name + ".json");
        EXPECT_EQ(c.channels(), 2);
        EXPECT_GE(c.length(), 30.0f);
        EXPECT_LE(c.length(), 60.0f);
        EXPECT_EQ(FullScaleSamples(c), 0);
        EXPECT_GT(c.rms(), 0.05f);
        EXPECT_LT(c.rms(), 0.4f);

        const auto& s = c.samples();
        const size_t frames = c.frames();
        double crossings = 0, sideEnergy = 0, energy = 0;
        std::vector<int> jumps;
        for (size_t i = 1; i < frames; ++i) {
            const int l = s[2 * i], r = s[2 * i + 1], pl = s[2 * i - 2];
            crossings += (l < 0) != (pl < 0);
            sideEnergy += double(l - r) * (l - r);
            energy += double(l) * l + double(r) * r;
            jumps.push_back(std::abs(l - pl));
        }
        // Noise crosses zero about every other sample; tones and drums far less.
        EXPECT_LT(crossings / frames, 0.1);
        // Instruments are spread across the field, not the same on both sides.
        EXPECT_GT(sideEnergy / energy, 0.01);
        // The seam from the last frame to the first is no bigger a step than the music makes itself.
        std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 999 / 1000, jumps.end());
        const int typical = jumps[jumps.size() * 999 / 1000];
        EXPECT_LE(std::abs(s[0] - s[2 * (frames - 1)]), typical);
        EXPECT_LE(std::abs(s[1] - s[2 * (frames - 1) + 1]), typical);
    }
}

}  // namespace
