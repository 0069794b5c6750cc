# Writes the header that tells the game which art it draws: a hash over the
# contents of every file the drawing comes from (listed one a line in
# INPUTS, paths relative to ROOT), so the build's baked atlas and the program
# agree on it without the program reading its sources at run time.
#   cmake -DINPUTS=list.txt -DROOT=dir -DOUTPUT=art_key.h -P art_key.cmake
# The header is rewritten only when the key changes.
file(STRINGS "${INPUTS}" files)
list(SORT files)
set(all "")
foreach(f ${files})
  file(SHA256 "${ROOT}/${f}" h)
  string(APPEND all "${f} ${h}\n")
endforeach()
string(SHA256 key "${all}")
string(SUBSTRING "${key}" 0 16 key)
set(text "// Made by the build (cmake/art_key.cmake); do not edit.\n#pragma once\n#include <cstdint>\n\nnamespace barricade {\ninline constexpr uint64_t kArtSourceKey = 0x${key}ull;\n}  // namespace barricade\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
