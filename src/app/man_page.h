#pragma once
// The manual page, made from the `--help` text so the two never disagree.
#include <string>

namespace barricade {

/// Turns a usage text laid out like UsageText() into a section 6 manual page
/// (troff with the man macros): lines starting with "usage:" or "barricade"
/// are commands (a run of two spaces splits off what they do), "options:"
/// starts the option list (one option per line indented by two, its
/// explanation after a run of two spaces), deeper-indented lines continue the
/// line above, and a continuation starting with "[" continues a command.
std::string ManPageFromUsage(const std::string& usage, const std::string& version);

}  // namespace barricade
