#pragma once
// Shared set-up for the screen and sound-manager tests: the common fixture
// (a fresh data directory, clean settings/config/events), stand-in clips for every sound
// and track, an audio backend that records what is played, a recorder for
// opened addresses, and the real game scenes booted headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_setup.h"
#include "data/game_config.h"
#include "data/the_data_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"
#include "engine/resources/settings.h"
#include "engine/resources/url_opener.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"
#include "services/store_links.h"
#include "sound/the_sound_manager.h"
#include "support/world_fixture.h"

namespace screens_test {

namespace fs = std::filesystem;

/// Records every voice started; loops play until stopped, one-shots count as done at once.
class AudioRecorder final : public eng::IAudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume = 1.f;
        bool loop = false;
        bool playing = false;
        int priority = 0;
        int maxCopies = 0;
        float fadedOver = 0.f;  // seconds of the fade it was stopped with
    };
    std::vector<Voice> voices;
    /// One-shots count as sounding until stopped (a test of fades wants them held).
    bool holdOneShots = false;

    eng::VoiceId Play(const eng::AudioClip& clip, const eng::Voicing& v) override {
        voices.push_back({clip.name(), v.volume, v.loop, v.loop || holdOneShots, v.priority, v.maxCopies, 0.f});
        return static_cast<eng::VoiceId>(voices.size() - 1);
    }
    // A test may clear `voices`; the ids it handed out then name nothing.
    Voice* Find(eng::VoiceId v) {
        return v >= 0 && static_cast<size_t>(v) < voices.size() ? &voices[static_cast<size_t>(v)] : nullptr;
    }
    const Voice* Find(eng::VoiceId v) const { return const_cast<AudioRecorder*>(this)->Find(v); }
    void Stop(eng::VoiceId v) override {
        if (Voice* x = Find(v)) x->playing = false;
    }
    void FadeOut(eng::VoiceId v, float seconds) override {
        if (Voice* x = Find(v)) {
            x->playing = false;
            x->fadedOver = seconds;
        }
    }
    void SetVolume(eng::VoiceId v, float volume) override {
        if (Voice* x = Find(v)) x->volume = volume;
    }
    bool IsPlaying(eng::VoiceId v) const override {
        const Voice* x = Find(v);
        return x && x->playing;
    }
    void StopAll() override {
        for (Voice& v : voices) v.playing = false;
    }

    int Count(const std::string& clip) const {
        int n = 0;
        for (const Voice& v : voices) n += v.clip == clip;
        return n;
    }
    /// Names of the one-shots, in order.
    std::vector<std::string> Shots() const {
        std::vector<std::string> out;
        for (const Voice& v : voices)
            if (!v.loop) out.push_back(v.clip);
        return out;
    }
    /// The looping voices that still play.
    std::vector<const Voice*> Loops() const {
        std::vector<const Voice*> out;
        for (const Voice& v : voices)
            if (v.loop && v.playing) out.push_back(&v);
        return out;
    }
};

inline const std::vector<std::string>& TrackNames() {
    static const std::vector<std::string> names{"menu", "armory", "battle"};
    return names;
}

/// A short silent-ish clip named like the resource it stands for.
inline std::shared_ptr<eng::AudioClip> StandInClip(const std::string& name) {
    return std::make_shared<eng::AudioClip>(name, 8000, 1, std::vector<int16_t>(80, 100));
}

inline void RegisterStandInClips() {
    using S = barricade::TheSoundManager::SOUND;
    for (int i = 0; i < barricade::EnumCount<S>(); ++i) {
        const std::string name(barricade::NameOf(static_cast<S>(i)));
        eng::Resources::Register<eng::AudioClip>("Sounds/" + name, StandInClip(name));
    }
    for (const std::string& t : TrackNames()) eng::Resources::Register<eng::AudioClip>("Music/" + t, StandInClip(t));
}

class GameTest : public test_support::WorldFixture {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    GameTest() : WorldFixture("screens") {}

    void SetUp() override {
        WorldFixture::SetUp();
        // The screens are driven here press by press; the tutorial's own
        // tests switch it back on.
        eng::Config::Override(barricade::config::kTutorial, "false");
        barricade::StoreLinks::Android_Package_Name.clear();
        eng::Random::InitState(1234);
        RegisterStandInClips();
        eng::Audio::SetBackend(&audio_);
        eng::UrlOpener::Set([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }

    void TearDown() override {
        WorldFixture::TearDown();
        eng::Audio::SetBackend(nullptr);
        eng::UrlOpener::Set(nullptr);
    }

    /// A new world on a screen of `screen` pixels, in scene `scene` (the game's
    /// own builders), after its first frame.
    void Boot(eng::Vector2 screen = {1280.f, 720.f}, const std::string& scene = "Menu") {
        world_.reset();
        world_ = std::make_unique<eng::World>();
        world_->input().SetScreenSize(screen);
        barricade::RegisterGame(*world_);
        world_->LoadScene(scene);
        world_->ApplyPendingSceneChange();
        Frames(1);
    }
    /// Throws the world away and reads the settings file again, like a new run.
    void Restart(eng::Vector2 screen = {1280.f, 720.f}) {
        world_.reset();
        eng::Settings::Reload();
        Boot(screen);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Step(kFrame);
    }
    /// Whole frames covering `s` seconds of real time.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    /// The screen pixel at the centre of a control.
    eng::Vector2 CentreOf(const eng::ui::Widget& w) const {
        const eng::Vector3 p = w.ToScreen().Apply({(0.5f - w.pivot.x) * w.size.x, (0.5f - w.pivot.y) * w.size.y, 0.f});
        return {p.x, p.y};
    }
    /// Presses and releases the primary touch on a point, one frame each.
    void TapAt(eng::Vector2 p) {
        world_->input().TouchDown(p);
        Frames(1);
        world_->input().TouchUp(p);
        Frames(1);
    }
    void Tap(const eng::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        auto* face = b->gameObject().GetComponent<eng::ui::Image>();
        ASSERT_NE(face, nullptr);
        TapAt(CentreOf(*face));
    }

    barricade::TheUiManager& ui() { return *barricade::TheUiManager::Instance; }
    eng::GameObject* Popup(barricade::TheUiManager::POP_UP p) {
        return ui().LIST_POP_UP.at(static_cast<size_t>(p)).objPopup;
    }
    template <class T>
    T& PopupController(barricade::TheUiManager::POP_UP p) {
        T* c = Popup(p)->GetComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }

    AudioRecorder audio_;
    std::vector<std::string> opened_;
};

/// Counts the popup events it hears.
struct PopupListener {
    std::vector<barricade::TheUiManager::POP_UP> shown, hidden;
    int newScenes = 0;
    void OnShow(barricade::TheUiManager::POP_UP p) { shown.push_back(p); }
    void OnHide(barricade::TheUiManager::POP_UP p) { hidden.push_back(p); }
    void OnScene() { ++newScenes; }
    PopupListener() {
        barricade::TheEventManager::OnShowPopup.Subscribe<&PopupListener::OnShow>(this);
        barricade::TheEventManager::OnHidePopup.Subscribe<&PopupListener::OnHide>(this);
        barricade::TheEventManager::OnStartNewScene.Subscribe<&PopupListener::OnScene>(this);
    }
    ~PopupListener() {
        barricade::TheEventManager::OnShowPopup.Unsubscribe<&PopupListener::OnShow>(this);
        barricade::TheEventManager::OnHidePopup.Unsubscribe<&PopupListener::OnHide>(this);
        barricade::TheEventManager::OnStartNewScene.Unsubscribe<&PopupListener::OnScene>(this);
    }
};

}  // namespace screens_test
