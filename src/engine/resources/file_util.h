#pragma once
// Whole-file helpers used by the settings store, the content loader and tools.
#include <string>

namespace eng {

/// Reads a file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);
/// Writes through a temporary file in the same directory, fsyncs it and
/// renames it over `path`, so readers never see a half-written file.
bool WriteFileAtomic(const std::string& path, const std::string& contents);

}  // namespace eng
