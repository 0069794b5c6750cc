#pragma once
// The small interfaces through which sibling layers reach each other: the
// battle and the screens ask for popups and scenes, sounds and music, store
// pages, the tutorial's gate and rewarded videos without knowing who provides
// them; the advertising controller hands what a video earned back to the
// screens. The screen manager, the sound managers, the tutorial manager and
// the advertising controller implement them and register in their world when created;
// with nobody registered a caller skips its step, as tests and the simulator
// expect.
#include <string>

#include "data/the_enum_manager.h"
#include "data/ui_vocabulary.h"
#include "engine/core/instance_slot.h"

namespace eng {
class Camera;
}

namespace barricade {

struct RewardData;

/// Popups and scene changes (the screen manager).
class IScreens {
public:
    static inline eng::InstanceSlot<IScreens> Instance;

    virtual void ShowPopup(POP_UP popup) = 0;
    /// After `delay` seconds of game time; a scene change completing first cancels it.
    virtual void ShowPopup(POP_UP popup, float delay) = 0;
    virtual void HidePopup(POP_UP popup) = 0;
    /// Any popup other than `loading` showing.
    virtual bool isShowing() const = 0;
    virtual void LoadScene(SCENE scene) = 0;
    /// Draws the popup canvas with this scene's camera.
    virtual void SetCameraForPopupCanvas(eng::Camera* cam) = 0;
    /// Opens the note popup with the message named `key`.
    virtual void ShowNote(const std::string& key) = 0;

protected:
    ~IScreens() = default;
};

/// Short effects (the sound manager).
class ISoundEffects {
public:
    static inline eng::InstanceSlot<ISoundEffects> Instance;

    virtual void PlaySound(SOUND sound) = 0;
    /// After `delay` seconds of real time.
    virtual void PlaySound(SOUND sound, float delay) = 0;
    virtual void PlayGunSound(TheEnumManager::WEAPON weapon) = 0;
    /// A shot of a gun that fires while held (the flamethrower, the minigun):
    /// its held sound starts with the first, keeps going while shots come,
    /// and winds down with its tail when they stop. Other guns play a shot.
    virtual void HoldGunSound(TheEnumManager::WEAPON weapon) = 0;
    /// The trigger let go: a held sound ends now, with its tail.
    virtual void ReleaseGunSound() = 0;
    virtual void ZombieGruzz() = 0;
    virtual void ZombieAttack() = 0;
    virtual void ZombieExplosion() = 0;
    virtual bool Mute() const = 0;
    /// Mutes or unmutes and stores the choice at once.
    virtual void Mute(bool value) = 0;

protected:
    ~ISoundEffects() = default;
};

/// Background music (the music manager).
class IMusic {
public:
    static inline eng::InstanceSlot<IMusic> Instance;

    /// Starts a track unless one plays.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool Mute() const = 0;
    virtual void Mute(bool value) = 0;

protected:
    ~IMusic() = default;
};

/// The tutorial of a first-time player (the tutorial manager). Registered only
/// while a player without stars is being led; with nobody registered nothing
/// is gated.
class ITutorial {
public:
    static inline eng::InstanceSlot<ITutorial> Instance;

    /// False while a step is on screen and the touch is not on its target.
    virtual bool IsCheckRightInput() = 0;
    /// True once that tutorial finished or was cut short; a tutorial the
    /// manager does not hold counts as completed (nothing is waiting for it).
    virtual bool IsTutorialCompleted(TUTORIAL tutorial) const = 0;

protected:
    ~ITutorial() = default;
};

/// Pages outside the game (the advertising controller).
class ILinks {
public:
    static inline eng::InstanceSlot<ILinks> Instance;

    /// The game's store page, where a player rates it.
    virtual bool RateMyGame() = 0;
    /// The studio's social page.
    virtual bool ShowFB() = 0;

protected:
    ~ILinks() = default;
};

/// Rewarded videos (the advertising controller).
class IAds {
public:
    static inline eng::InstanceSlot<IAds> Instance;

    /// Which service serves the next video: true the first, false the second.
    /// The screen that asks flips it before each request.
    virtual bool reward_ad_rotate() const = 0;
    virtual void reward_ad_rotate(bool value) = 0;
    /// Remembers what the video is for and asks the first service (true) or the second.
    virtual void showRewardMediation(bool first, REWARED_VIDEO kind) = 0;
    /// Seconds of real time before the free gems may be watched for again; 0 when now.
    virtual float FreeGemWait() const = 0;

protected:
    ~IAds() = default;
};

/// Where the reward of an earned video shows (the screens).
class IVideoRewards {
public:
    static inline eng::InstanceSlot<IVideoRewards> Instance;

    /// Shows a reward of the catalogue in the reward popup, which the caller opened.
    virtual void SetReward(RewardData* reward) = 0;
    /// The doubling video of the victory reward on show was earned.
    virtual void GetX2Gem() = 0;
    /// The video of gift `gift` (1 to 4) was earned: the next gift lights up.
    virtual void GiftEarned(int gift) = 0;

protected:
    ~IVideoRewards() = default;
};

}  // namespace barricade
