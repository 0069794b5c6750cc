#include "sound/sound_mix.h"

namespace barricade::sound::mix {
namespace {
bool Starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
}  // namespace

Category CategoryOf(std::string_view clip, bool music) {
    if (music) return Category::music;
    if (Starts(clip, "sfx_gun_")) return Category::guns;
    if (Starts(clip, "sfx_explosion_") || clip == "sfx_zom_bullet_explosion" || clip == "sfx_break")
        return Category::explosions;
    if (Starts(clip, "sfx_zom") || Starts(clip, "sfx_boss_")) return Category::zombies;
    // Screens, cues and the soldier's own handling: feedback the player must hear.
    return Category::ui;
}

std::string_view NameOf(Category c) {
    switch (c) {
        case Category::guns:
            return "guns";
        case Category::explosions:
            return "explosions";
        case Category::zombies:
            return "zombies";
        case Category::ui:
            return "ui";
        case Category::music:
            return "music";
    }
    return "?";
}

float TargetLoudness(Category c) {
    // A single shot sits a few LU over the crowd and well over the music, so
    // a battle of many sounds still leaves the limiter little to do.
    switch (c) {
        case Category::guns:
            return -18.5f;
        case Category::explosions:
            return -16.0f;
        case Category::zombies:
            return -22.0f;
        case Category::ui:
            return -19.0f;
        case Category::music:
            return -27.0f;
    }
    return -20.0f;
}

int Priority(Category c) {
    switch (c) {
        case Category::music:
            return 4;
        case Category::guns:
        case Category::ui:
            return 3;
        case Category::explosions:
            return 2;
        case Category::zombies:
            return 1;
    }
    return 0;
}

int MaxCopies(Category c) {
    switch (c) {
        case Category::guns:
            return 3;
        case Category::explosions:
            return 3;
        case Category::zombies:
            return 2;
        case Category::ui:
            return 2;
        case Category::music:
            return 1;
    }
    return 2;
}

}  // namespace barricade::sound::mix
