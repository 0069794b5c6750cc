#pragma once
// Background music: one track at a time on a looping source, picked at random
// from the track list. Survives scene changes; a later copy removes itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "events/ports.h"
#include "engine/core/instance_slot.h"

namespace barricade {

class MusicManager final : public eng::Component, public IMusic {
public:
    static constexpr const char* kKey = "Music";

    static inline eng::InstanceSlot<MusicManager> Instance;

    eng::AudioSource* m_audioSource = nullptr;
    /// Track names, reached as `Music/<name>`. The clips are looked up when a
    /// track is picked, so start-up never waits for tracks that are still
    /// being made in the background.
    std::vector<std::string> LIST_SOUND_TRACK;

    /// Starts a random track unless music is already playing.
    void Play() override;
    /// Starts a random track even when one plays.
    void PlayHard();
    void Stop() override;

    bool Mute() const override;
    void Mute(bool value) override;
    static bool GetValueMuteFormData();

    void HandleAdsOpening();
    void HandleAdsClosed();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::shared_ptr<eng::AudioClip> track_;  // keeps the playing clip alive
};

}  // namespace barricade
