// TheSoundManager and MusicManager on their own objects, with a recording
// audio backend and stand-in clips (the shipped library has its own test).
#include <gtest/gtest.h>

#include <set>

#include "engine/time/time.h"
#include "screens/screens_env.h"
#include "sound/music_manager.h"
#include "sound/sound_library.h"
#include "sound/sound_mix.h"
#include "sound/the_sound_manager.h"

namespace {

using barricade::MusicManager;
using barricade::TheEnumManager;
using barricade::TheEventManager;
using barricade::TheSoundManager;
using SOUND = TheSoundManager::SOUND;
using WEAPON = TheEnumManager::WEAPON;

// Each test builds the managers it needs in its own world_ and reads the result from audio_, the
// recorder it gets from the base fixture. Effects can be played as soon as MakeEffects returns,
// but music starts only on a later frame, so tests that need a track step the world first.
// Resetting or replacing world_ destroys the managers made in it.
class SoundManagers : public screens_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world_ = std::make_unique<eng::World>();
    }
    TheSoundManager* MakeEffects() {
        eng::GameObject* o = world_->CreateObject("TheSoundManager");
        // The source goes on the object first, so it is already there when the manager is added.
        o->AddComponent<eng::AudioSource>();
        auto* m = o->AddComponent<TheSoundManager>();
        // Fills LIST_SOUND from the clips registered at this moment. A test that wants a different
        // or empty clip must register it before calling MakeEffects.
        m->AutoUpdateSoundToList();
        return m;
    }
    MusicManager* MakeMusic() {
        eng::GameObject* o = world_->CreateObject("MusicManager");
        // The looping source is what lets the tests find music through audio_.Loops(), while
        // effects turn up in audio_.Shots().
        o->AddComponent<eng::AudioSource>()->loop = true;
        auto* m = o->AddComponent<MusicManager>();
        // Set before the first frame, because that is when the manager picks a track. Each name is
        // looked up as the resource "Music/" plus the name.
        m->LIST_SOUND_TRACK = screens_test::TrackNames();
        return m;
    }
};

TEST_F(SoundManagers, ListHasOneEntryPerSoundNamedLikeItsClip) {
    TheSoundManager* m = MakeEffects();
    // Asserted rather than expected, since a wrong size makes the checks by position below
    // meaningless.
    ASSERT_EQ(m->LIST_SOUND.size(), 49u);
    for (size_t i = 0; i < m->LIST_SOUND.size(); ++i) {
        // Position and enum value must agree, because other tests index LIST_SOUND directly with a
        // SOUND cast to size_t.
        EXPECT_EQ(static_cast<size_t>(m->LIST_SOUND[i].eSound), i);
        ASSERT_NE(m->LIST_SOUND[i].auAudioClip, nullptr);
        EXPECT_EQ(m->LIST_SOUND[i].auAudioClip->name(), barricade::NameOf(static_cast<SOUND>(i)));
    }
    // The loop above takes its expected names from NameOf itself, so a few spellings are pinned
    // here as plain text.
    EXPECT_EQ(barricade::NameOf(SOUND::ui_cannot), "ui_cannot");
    EXPECT_EQ(barricade::NameOf(SOUND::sfx_reload), "sfx_reload");
    EXPECT_EQ(barricade::NameOf(SOUND::sfx_zombie_die3), "sfx_zombie_die3");
    EXPECT_EQ(barricade::NameOf(SOUND::sfx_gun_gunmachine_tail), "sfx_gun_gunmachine_tail");
}

TEST_F(SoundManagers, EachGunHasItsShot) {
    TheSoundManager* m = MakeEffects();
    // Guns may share a clip: both shotguns expect sfx_gun_shotgun, so the table runs from gun to
    // clip and not the other way.
    const std::pair<WEAPON, const char*> table[] = {
        {WEAPON::colt_python, "sfx_gun_glock"},
        {WEAPON::shotgun, "sfx_gun_shotgun"},
        {WEAPON::shotgun2barrel, "sfx_gun_shotgun"},
        {WEAPON::fn_p90, "sfx_gun_ar15"},
        {WEAPON::ak47, "sfx_gun_ak"},
        {WEAPON::m16, "sfx_gun_m16"},
        {WEAPON::m134, "sfx_gun_gunmachine"},
        {WEAPON::firegun, "sfx_gun_firegun"},
        {WEAPON::bazoka, "sfx_gun_bazoka"},
        {WEAPON::stun_gun, "sfx_gun_electric"},
    };
    for (const auto& [gun, clip] : table) {
        // Drops the previous gun's voice, so the comparison with a one-element list also catches a
        // gun that plays two shots.
        audio_.voices.clear();
        m->PlayGunSound(gun);
        EXPECT_EQ(audio_.Shots(), std::vector<std::string>{clip}) << barricade::NameOf(gun);
    }
    audio_.voices.clear();
    // A value that maps to no shot must be silent and not fall back to some default gun.
    m->PlayGunSound(static_cast<WEAPON>(42));
    EXPECT_TRUE(audio_.Shots().empty());
}

TEST_F(SoundManagers, ZombieNoisesPickEveryVariantOfTheirFamilyOnly) {
    TheSoundManager* m = MakeEffects();
    // A family is a run of consecutive SOUND values: play is the method that picks one at random,
    // first is the lowest value and count is the length of the run.
    struct Family {
        void (TheSoundManager::*play)();
        SOUND first;
        int count;
    };
    const Family families[] = {{&TheSoundManager::ZombieGruzz, SOUND::sfx_zombie_gruzz_1, 5},
                               {&TheSoundManager::ZombieAttack, SOUND::sfx_zom_attack_1, 5},
                               {&TheSoundManager::ZombieExplosion, SOUND::sfx_zombie_die1, 3}};
    for (const Family& f : families) {
        std::set<std::string> heard;
        // With five equally likely variants, the chance that 200 draws miss one of them is about 5
        // * 0.8^200, far below one in a billion, so a missing name means it cannot be picked.
        for (int i = 0; i < 200; ++i) {
            audio_.voices.clear();
            (m->*f.play)();
            ASSERT_EQ(audio_.Shots().size(), 1u);
            // _indexOfZombie is read after the call, as it holds the offset just drawn, counted
            // from zero. An offset of 2 from sfx_zom_attack_1 must have played sfx_zom_attack_3.
            const std::string expected(
                barricade::NameOf(static_cast<SOUND>(static_cast<int>(f.first) + m->_indexOfZombie)));
            EXPECT_EQ(audio_.Shots()[0], expected);
            heard.insert(audio_.Shots()[0]);
        }
        EXPECT_EQ(static_cast<int>(heard.size()), f.count);
        // The boss groan comes right before sfx_zombie_gruzz_1 in the enumeration. Offsets of -1
        // to 3 would still give five names that match their index, so only this check notices a
        // range that starts one too low.
        EXPECT_EQ(heard.count("sfx_zombie_gruzz_boss"), 0u);
    }
}

TEST_F(SoundManagers, EffectsOverlapAndDelayedOnesWaitRealTime) {
    TheSoundManager* m = MakeEffects();
    world_->Step(kFrame);
    m->PlaySound(SOUND::ui_click_next);
    m->PlaySound(SOUND::ui_click_next);
    // Two voices show that the second click did not cut off or replace the first.
    EXPECT_EQ(audio_.Count("ui_click_next"), 2);

    // With game time frozen, a delay counted in scaled time would never run out. The checks sit on
    // both sides of the 0.5 s delay, at 0.4 s and at 0.55 s.
    eng::Time::SetTimeScale(0.f);
    m->PlaySound(SOUND::ui_victory, 0.5f);
    Seconds(0.4f);
    EXPECT_EQ(audio_.Count("ui_victory"), 0);
    Seconds(0.15f);
    EXPECT_EQ(audio_.Count("ui_victory"), 1);
}

TEST_F(SoundManagers, MissingClipPlaysNothingAndMissingManagerIsSilent) {
    // The empty pointer has to be registered before MakeEffects, which then leaves a null clip in
    // the list. PlaySound must accept that entry and create no voice.
    eng::Resources::Register<eng::AudioClip>("Sounds/sfx_break", std::shared_ptr<eng::AudioClip>());
    TheSoundManager* m = MakeEffects();
    EXPECT_EQ(m->LIST_SOUND[static_cast<size_t>(SOUND::sfx_break)].auAudioClip, nullptr);
    m->PlaySound(SOUND::sfx_break);
    EXPECT_TRUE(audio_.voices.empty());
    // Destroying the world destroys the manager too, so m must not be used after this. Instance
    // has to be cleared, or callers would reach a dead object.
    world_.reset();
    EXPECT_EQ(TheSoundManager::Instance, nullptr);
}

TEST_F(SoundManagers, StoredSwitchAppliesAtCreationAndIsWrittenOnChange) {
    // Key missing: effects play and the store then says "on".
    TheSoundManager* m = MakeEffects();
    EXPECT_FALSE(m->Mute());
    EXPECT_EQ(eng::Settings::GetString("Sound"), "on");
    m->Mute(true);
    eng::Settings::Reload();  // what was saved, not just what is in memory
    EXPECT_EQ(eng::Settings::GetString("Sound"), "off");
    // This reads the stored switch through a static call, with no manager instance needed. True
    // means muted, which is "off" in the store.
    EXPECT_TRUE(TheSoundManager::GetValueMuteFormData());

    // A new run with "off" stored is silent from the start and keeps "off".
    world_ = std::make_unique<eng::World>();
    audio_.voices.clear();
    // The first manager went with its world. Were it still alive, this one would count as a later
    // copy and remove itself.
    m = MakeEffects();
    EXPECT_TRUE(m->Mute());
    m->PlaySound(SOUND::ui_click_next);
    EXPECT_TRUE(audio_.voices.empty());
    // Creation writes "on" only when the key is missing, and must not overwrite a stored "off"
    // with that default.
    EXPECT_EQ(eng::Settings::GetString("Sound"), "off");
}

TEST_F(SoundManagers, MusicPicksATrackOnceAndPlayHardSwitches) {
    MusicManager* music = MakeMusic();
    world_->Step(kFrame);  // first activation starts a track
    ASSERT_EQ(audio_.Loops().size(), 1u);
    const std::string first = audio_.Loops()[0]->clip;
    music->Play();
    music->Play();
    // The recorder keeps stopped voices in its list, so the total also catches a stop and restart
    // that Loops() alone would hide.
    EXPECT_EQ(audio_.voices.size(), 1u);

    std::set<std::string> heard{first};
    // Enough switches for each listed track to come up. The track chosen at the first activation
    // is already in the set.
    for (int i = 0; i < 30; ++i) {
        music->PlayHard();
        ASSERT_EQ(audio_.Loops().size(), 1u);  // the old voice was stopped
        heard.insert(audio_.Loops()[0]->clip);
    }
    EXPECT_EQ(heard.size(), screens_test::TrackNames().size());
    music->Stop();
    EXPECT_TRUE(audio_.Loops().empty());
    // Play does nothing only while a track is sounding; after Stop it has to start one again.
    music->Play();
    EXPECT_EQ(audio_.Loops().size(), 1u);
}

TEST_F(SoundManagers, MusicStartsATrackStillBeingMadeOnceItIsReady) {
    // Tracks are made on a worker thread: until one is done, looking it up finds nothing.
    MusicManager* music = MakeMusic();
    // The list is swapped before the first frame, so the only track that can be chosen has no clip
    // registered yet.
    music->LIST_SOUND_TRACK = {"late"};
    world_->Step(kFrame);
    EXPECT_TRUE(audio_.Loops().empty());
    Frames(30);
    EXPECT_TRUE(audio_.Loops().empty());
    // No new Play call follows: the manager itself has to find the clip on the next frame.
    eng::Resources::Register<eng::AudioClip>("Music/late", screens_test::StandInClip("late"));
    world_->Step(kFrame);
    ASSERT_EQ(audio_.Loops().size(), 1u) << "the chosen track starts when it is ready";
    EXPECT_EQ(audio_.Loops()[0]->clip, "late");
    EXPECT_TRUE(music->m_audioSource->isPlaying());
    Frames(30);
    EXPECT_EQ(audio_.voices.size(), 1u) << "and only once";

    // Stopped before its track was ready, the music stays silent when it comes.
    music->LIST_SOUND_TRACK = {"later"};
    // The switch stops "late" at once although "later" has no clip, so nothing loops in the
    // meantime.
    music->PlayHard();
    EXPECT_TRUE(audio_.Loops().empty());
    music->Stop();
    eng::Resources::Register<eng::AudioClip>("Music/later", screens_test::StandInClip("later"));
    Frames(5);
    EXPECT_TRUE(audio_.Loops().empty());
    // Stop cancelled the waiting start, so it takes an explicit Play to begin the track, which is
    // ready by now.
    music->Play();
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_EQ(audio_.Loops()[0]->clip, "later");
    // The registry is static and outlasts this test's world, so both names are set back to finding
    // nothing for the tests that follow.
    eng::Resources::Register<eng::AudioClip>("Music/late", nullptr);
    eng::Resources::Register<eng::AudioClip>("Music/later", nullptr);
}

// A window opens its sound device after its first frame: the title's music,
// asked for before, starts when the device comes (once, at the level the
// source had), sounds asked for before are not heard, and a device that goes
// away and comes back takes the music up again.
TEST_F(SoundManagers, MusicAskedForBeforeTheDeviceStartsWhenItComes) {
    eng::Audio::SetBackend(nullptr);
    MusicManager* music = MakeMusic();
    TheSoundManager* effects = MakeEffects();
    world_->Step(kFrame);
    effects->PlaySound(SOUND::ui_click_next);
    Frames(3);
    // isPlaying reports what was asked of the source, not whether a voice exists. That is how the
    // request survives until a device comes.
    EXPECT_TRUE(music->m_audioSource->isPlaying()) << "asked for, with no device yet";

    eng::Audio::SetBackend(&audio_);
    EXPECT_TRUE(audio_.voices.empty()) << "nothing until the next frame";
    world_->Step(kFrame);
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_FLOAT_EQ(audio_.Loops()[0]->volume, barricade::sound::mix::kHeadroom);
    EXPECT_TRUE(audio_.Shots().empty()) << "the click before the device is not heard";
    Frames(10);
    EXPECT_EQ(audio_.voices.size(), 1u) << "started once";
    effects->PlaySound(SOUND::ui_click_next);
    EXPECT_EQ(audio_.Shots(), std::vector<std::string>{"ui_click_next"});

    // Stopped music does not come back with a new device.
    music->Stop();
    screens_test::AudioRecorder other;
    // A different recorder stands for a new device, with no voices of its own. Whatever appears in
    // it was started after the swap.
    eng::Audio::SetBackend(&other);
    Frames(3);
    EXPECT_TRUE(other.voices.empty());
    music->Play();
    EXPECT_EQ(other.Loops().size(), 1u);
    // SetBackend takes a plain pointer and other is a local, so the fixture's recorder must be
    // back in place before other is destroyed.
    eng::Audio::SetBackend(&audio_);
}

TEST_F(SoundManagers, MusicSwitchIsStoredUnderItsOwnKey) {
    // Stored before the manager exists, because the switch is read when the manager is created.
    eng::Settings::SetString("Music", "off");
    MusicManager* music = MakeMusic();
    world_->Step(kFrame);
    EXPECT_TRUE(music->Mute());
    // Muted music still gets a voice, at volume zero, unlike muted effects, which create none.
    // Unmuting can then fade the running track up without a restart.
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_FLOAT_EQ(audio_.Loops()[0]->volume, 0.f);
    music->Mute(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(audio_.Loops()[0]->volume, barricade::sound::mix::kHeadroom);
    eng::Settings::Reload();
    EXPECT_EQ(eng::Settings::GetString("Music"), "on");
    // No effects manager is made in this test, since creating one would write the "Sound" key by
    // itself.
    EXPECT_FALSE(eng::Settings::HasKey("Sound"));
}

// Ads and the switches fade rather than cut, reach what already sounds, and
// coming back restores the levels the player had.
TEST_F(SoundManagers, AdsAndMuteFadeEverythingSoundingAndComeBackAsTheyWere) {
    // Keeps one-shots sounding in the recorder, so that a fade has something to act on long after
    // they were played.
    audio_.holdOneShots = true;
    TheSoundManager* fx = MakeEffects();
    MusicManager* music = MakeMusic();
    world_->Step(kFrame);
    ASSERT_EQ(audio_.Loops().size(), 1u);
    // The position is kept and not the pointer: each new sound can make the voices vector
    // reallocate, which would leave a stored pointer dangling. The lambda below looks the voice up
    // afresh on each use.
    const size_t music0 = static_cast<size_t>(audio_.Loops()[0] - audio_.voices.data());
    auto track = [&] { return &audio_.voices[music0]; };
    const float full = barricade::sound::mix::kHeadroom;
    EXPECT_FLOAT_EQ(track()->volume, full);
    fx->PlaySound(SOUND::sfx_zombie_gruzz_boss);  // sounding when the ad comes
    const size_t groan = audio_.voices.size() - 1;
    EXPECT_FLOAT_EQ(audio_.voices[groan].volume, full);

    eng::Time::SetTimeScale(0.f);  // an ad pauses the game; the fade runs on real time
    TheEventManager::PostEvent_OnAdsOpening();
    // At 0.1 s the fade must be under way, and at 0.4 s in total it must be finished.
    Seconds(0.1f);
    EXPECT_GT(track()->volume, 0.f);  // on its way down, not cut
    EXPECT_LT(track()->volume, full);
    EXPECT_LT(audio_.voices[groan].volume, full);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(track()->volume, 0.f);
    EXPECT_FLOAT_EQ(audio_.voices[groan].volume, 0.f);
    fx->PlaySound(SOUND::ui_purchase);
    // A sound asked for during the ad still gets a voice, but it starts at the lowered level and
    // not at full volume.
    EXPECT_FLOAT_EQ(audio_.voices.back().volume, 0.f);
    TheEventManager::PostEvent_OnAdsClosed();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(track()->volume, full);
    EXPECT_FLOAT_EQ(audio_.voices[groan].volume, full);
    // The ad lowers the sources without touching the player's switches. If it used Mute, closing
    // the ad could not tell its own silence from the player's choice.
    EXPECT_FALSE(fx->Mute());
    EXPECT_FALSE(music->Mute());

    // Muted before the ad: muted after it, whatever the ad did.
    music->Mute(true);
    Seconds(0.1f);
    EXPECT_GT(track()->volume, 0.f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(track()->volume, 0.f);
    // Opening and closing without a frame between them must not lift the mute either: the end of
    // an ad removes only what the ad added.
    TheEventManager::PostEvent_OnAdsOpening();
    TheEventManager::PostEvent_OnAdsClosed();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(track()->volume, 0.f);
    fx->Mute(true);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(audio_.voices[groan].volume, 0.f);  // the effects' switch reaches it too
    fx->Mute(false);
    music->Mute(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(track()->volume, full);
    EXPECT_FLOAT_EQ(audio_.voices[groan].volume, full);

    // Disabled managers are off the events.
    fx->SetEnabled(false);
    // Only the effects manager is disabled, so the same event must reach the music's source and
    // pass the effects' source by.
    TheEventManager::PostEvent_OnAdsOpening();
    EXPECT_FALSE(fx->m_audioSource->ducked());
    EXPECT_TRUE(music->m_audioSource->ducked());
    fx->SetEnabled(true);
    // One subscription for the opening event and one for the closing. Enabling again must restore
    // these two without stacking more on top, or one event would be handled twice.
    EXPECT_EQ(TheEventManager::SubscriptionsOf(fx), 2u);
    world_.reset();
    // Subscriptions must end with their managers, otherwise the next event would call into
    // destroyed objects.
    EXPECT_EQ(TheEventManager::SubscriptionsOf(fx), 0u);
    EXPECT_EQ(TheEventManager::SubscriptionsOf(music), 0u);
}

TEST_F(SoundManagers, EachSoundAsksForItsCategorysPriorityAndCopyLimit) {
    TheSoundManager* m = MakeEffects();
    MusicManager* music = MakeMusic();
    // This frame starts the music before any effect is played, so the music's voice is
    // voices.front() for the check at the end.
    world_->Step(kFrame);
    namespace mix = barricade::sound::mix;
    struct Case {
        SOUND sound;
        mix::Category category;
    };
    // The category does not simply follow the name: sfx_boss_shot_fire is a shot, yet it counts
    // with the zombies and not with the guns.
    const Case cases[] = {{SOUND::sfx_gun_m16, mix::Category::guns},
                          {SOUND::ui_click_next, mix::Category::ui},
                          {SOUND::sfx_explosion_bigbomb, mix::Category::explosions},
                          {SOUND::sfx_zombie_gruzz_3, mix::Category::zombies},
                          {SOUND::sfx_boss_shot_fire, mix::Category::zombies}};
    for (const Case& c : cases) {
        m->PlaySound(c.sound);
        // The newest voice belongs to this case. The reference holds only until the next
        // PlaySound, which may move the vector's contents.
        const auto& v = audio_.voices.back();
        EXPECT_EQ(v.clip, barricade::NameOf(c.sound));
        EXPECT_EQ(v.priority, mix::Priority(c.category)) << v.clip;
        EXPECT_EQ(v.maxCopies, mix::MaxCopies(c.category)) << v.clip;
    }
    // The player's shots and clicks outrank the crowd; nothing outranks the music.
    EXPECT_GT(mix::Priority(mix::Category::guns), mix::Priority(mix::Category::zombies));
    EXPECT_GT(mix::Priority(mix::Category::ui), mix::Priority(mix::Category::explosions));
    EXPECT_EQ(audio_.voices.front().priority, mix::Priority(mix::Category::music));
    EXPECT_TRUE(music->m_audioSource->isPlaying());
}

// The flamethrower and the minigun: one sound over a burst, not one per bullet.
TEST_F(SoundManagers, HeldGunsStartLoopAndEndWithATail) {
    TheSoundManager* m = MakeEffects();
    world_->Step(kFrame);
    struct Gun {
        WEAPON weapon;
        const char* start;
        const char* loop;
        const char* tail;
    };
    const Gun guns[] = {{WEAPON::firegun, "sfx_gun_firegun", "sfx_gun_firegun_loop", "sfx_gun_firegun_tail"},
                        {WEAPON::m134, "sfx_gun_gunmachine", "sfx_gun_gunmachine_loop", "sfx_gun_gunmachine_tail"}};
    for (const Gun& g : guns) {
        SCOPED_TRACE(g.loop);
        audio_.voices.clear();
        for (int shot = 0; shot < 30; ++shot) {  // 20 shots a second for 1.5 s
            // Each call also renews the hold. The 0.05 s between calls has to stay below
            // kHeldTimeout, or the loop would wind down in the middle of the burst.
            m->HoldGunSound(g.weapon);
            Seconds(0.05f);
        }
        EXPECT_EQ(audio_.Shots(), std::vector<std::string>{g.start});
        ASSERT_EQ(audio_.Loops().size(), 1u);
        EXPECT_EQ(audio_.Loops()[0]->clip, g.loop);
        EXPECT_TRUE(m->HoldingGunSound(g.weapon));
        m->ReleaseGunSound();
        EXPECT_TRUE(audio_.Loops().empty());
        // Voices are listed in the order they started and stay listed when stopped: 0 is the start
        // sound, 1 the loop and 2 the tail.
        EXPECT_GT(audio_.voices[1].fadedOver, 0.f);  // the loop fades, no click
        EXPECT_EQ(audio_.Shots(), (std::vector<std::string>{g.start, g.tail}));
        m->ReleaseGunSound();
        EXPECT_EQ(audio_.Shots().size(), 2u) << "a second release has nothing to end";

        // Shots that stop without a release (out of ammunition, a pause) wind down by themselves.
        m->HoldGunSound(g.weapon);
        // Half the timeout leaves the loop running. Another full one brings the silence to 1.5
        // times kHeldTimeout, past the limit, and the tail must then play as it does after a
        // release.
        Seconds(TheSoundManager::kHeldTimeout / 2);
        EXPECT_EQ(audio_.Loops().size(), 1u);
        Seconds(TheSoundManager::kHeldTimeout);
        EXPECT_TRUE(audio_.Loops().empty());
        EXPECT_EQ(audio_.Shots().back(), g.tail);
    }
    // Changing guns mid-burst ends the first one's sound before the second starts.
    audio_.voices.clear();
    m->HoldGunSound(WEAPON::firegun);
    // No release comes between the two calls, so this one must stop the first loop and play its
    // tail by itself.
    m->HoldGunSound(WEAPON::m134);
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_EQ(audio_.Loops()[0]->clip, "sfx_gun_gunmachine_loop");
    EXPECT_EQ(audio_.Count("sfx_gun_firegun_tail"), 1);
    // Other guns are a shot per bullet still.
    audio_.voices.clear();
    // The minigun is still held from the step above. Releasing it plays its tail, and the second
    // clear removes that from what the rifle is checked against.
    m->ReleaseGunSound();
    audio_.voices.clear();
    m->HoldGunSound(WEAPON::ak47);
    m->HoldGunSound(WEAPON::ak47);
    EXPECT_EQ(audio_.Shots(), (std::vector<std::string>{"sfx_gun_ak", "sfx_gun_ak"}));
    EXPECT_TRUE(audio_.Loops().empty());
}

TEST_F(SoundManagers, ALaterCopyRemovesItself) {
    TheSoundManager* first = MakeEffects();
    MusicManager* firstMusic = MakeMusic();
    // The results are dropped on purpose: these managers remove themselves, so a pointer to either
    // would soon be useless.
    MakeEffects();
    MakeMusic();
    world_->Step(kFrame);
    EXPECT_EQ(TheSoundManager::Instance, first);
    EXPECT_EQ(MusicManager::Instance, firstMusic);
    int objects = 0;
    // The comparison adds 1 for each root object of that name and 0 for the others.
    for (size_t i = 0; i < world_->rootCount(); ++i) objects += world_->root(i)->name() == "TheSoundManager";
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(audio_.Loops().size(), 1u);  // the copy started no second track
}

TEST_F(SoundManagers, CheckPlayingSoundComparesTheMainClipsName) {
    TheSoundManager* m = MakeEffects();
    EXPECT_FALSE(m->CheckPlayingSound(SOUND::sfx_drum));
    // The clip is set by hand and nothing is played, so the answer depends on the main source's
    // clip alone. The list still owns the clip; the source gets only a plain pointer.
    m->m_audioSource->clip = m->LIST_SOUND[static_cast<size_t>(SOUND::sfx_drum)].auAudioClip.get();
    EXPECT_TRUE(m->CheckPlayingSound(SOUND::sfx_drum));
    EXPECT_FALSE(m->CheckPlayingSound(SOUND::sfx_break));
}

TEST_F(SoundManagers, ShippedLibraryHasAClipForEverySoundAndTrack) {
    barricade::sound::SoundLibrary::Options opts;
    // The cache goes into the test's own directory, so clips left by another run cannot stand in
    // for ones this run fails to make.
    opts.cacheDir = dir_ + "/cache";
    // Music is made before Load returns. In the background, the track lookups at the end could run
    // before the tracks exist.
    opts.musicInBackground = false;
    barricade::sound::SoundLibrary lib(opts);
    lib.Load();
    // Made after Load, since the list is filled from whatever is registered at that time.
    TheSoundManager* m = MakeEffects();
    for (const auto& e : m->LIST_SOUND) EXPECT_NE(e.auAudioClip, nullptr) << barricade::NameOf(e.eSound);
    for (const std::string& t : screens_test::TrackNames())
        EXPECT_NE(eng::Resources::Load<eng::AudioClip>("Music/" + t), nullptr) << t;
}

}  // namespace
