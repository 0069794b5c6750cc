#pragma once
// Start-up shared by every frontend: data directory, log file, scenes, and
// the first scene loaded into the world.
#include <string>

#include "app/options.h"
#include "engine/core/world.h"

namespace barricade {

/// Applies the process-wide options (data dir, quiet, build mode) and checks
/// the configuration; false with a one-line message when it cannot be used
/// (a save key shorter than 16 UTF-8 bytes), before anything is written.
bool ApplyGlobalOptions(const AppOptions& opts, std::string& error);
/// Appends the debug log to the data directory's log file from now on.
void StartLogFile();
/// Registers the game and loads the first scene (or the battle asked for).
void BootWorld(eng::World& world, const AppOptions& opts);
/// True when a file can be written into the data directory (a probe file is
/// written and removed).
bool DataDirWritable();
/// When the data directory cannot be written and the world shows the title,
/// the title tells the player once, in a note, that progress is not kept.
void TellIfProgressIsNotSaved(eng::World& world);

}  // namespace barricade
