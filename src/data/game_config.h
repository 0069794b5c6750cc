#pragma once
// Every configuration key the game data reads, with its default, in one place.
// Values come from `barricade.cfg` in the data directory or from the
// environment (`BARRICADE_SAVE_KEY`, `BARRICADE_BUILD_MODE`); see eng::Config.

namespace barricade::config {

/// Key text of the save file cipher; its first 16 UTF-8 bytes are the AES key.
inline constexpr const char* kSaveKey = "save.key";
inline constexpr const char* kSaveKeyDefault = "zebrafinchtaco9876501";

/// `Release` or `Debug`; `--debug-mode` sets `Debug`.
inline constexpr const char* kBuildMode = "build.mode";
inline constexpr const char* kBuildModeDefault = "Release";

/// Whether a player without stars is led through the tutorial (tools and
/// tests that drive the screens themselves switch it off).
inline constexpr const char* kTutorial = "game.tutorial";
inline constexpr bool kTutorialDefault = true;

/// Whether the drawn art is kept in (and read from) the data directory's
/// cache/atlas.bin, for when no baked atlas matches this program. A page
/// reads the browser's storage slower than it draws, so it keeps none.
inline constexpr const char* kArtCache = "art.cache";
#ifdef __EMSCRIPTEN__
inline constexpr bool kArtCacheDefault = false;
#else
inline constexpr bool kArtCacheDefault = true;
#endif

/// The baked atlas to read instead of the build's and the installation's
/// (`none`: draw the art, as tools and tests that look at the drawing do).
inline constexpr const char* kArtBaked = "art.baked";
inline constexpr const char* kArtBakedDefault = "";

}  // namespace barricade::config
