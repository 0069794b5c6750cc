#pragma once
// Background music: one track at a time on a looping source, picked at random
// from the track list. Survives scene changes; a later copy removes itself.
//
// The pick draws from the presentation random stream, never the gameplay one,
// so whether music plays cannot change a battle. Tracks are made on a worker
// thread: a picked track that is not ready yet starts as soon as it is
// (unless the music is stopped or another track is picked first).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "events/ports.h"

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
    /// Stops the music, and forgets a picked track still being made.
    void Stop() override;
    /// The track picked but still being made ("" when none waits).
    const std::string& PendingTrack() const { return pending_; }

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
    void Update() override;

private:
    /// Starts `pending_` if its clip is there; true when it started.
    bool StartPending();

    std::shared_ptr<eng::AudioClip> track_;  // keeps the playing clip alive
    std::string pending_;
};

}  // namespace barricade
