# The browser build: the game compiled by emscripten into a page. scripts/web.sh
# builds the libraries for WebAssembly (from Debian's sources) and configures
# this with BARRICADE_WEB_DEPS pointing at them.
set(BARRICADE_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for WebAssembly (scripts/web.sh makes it)")
set(BARRICADE_WEB_SEED "" CACHE PATH
  "Files a new player's data folder starts with, laid out as that folder (e.g. natively made sound caches); empty: none")
if(NOT BARRICADE_WEB_DEPS OR NOT EXISTS ${BARRICADE_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "the browser build needs its libraries: run scripts/web.sh (BARRICADE_WEB_DEPS is '${BARRICADE_WEB_DEPS}')")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH ${BARRICADE_WEB_DEPS})
list(PREPEND CMAKE_PREFIX_PATH ${BARRICADE_WEB_DEPS})
set(OPENSSL_ROOT_DIR ${BARRICADE_WEB_DEPS})
set(OPENSSL_USE_STATIC_LIBS TRUE)
set(BARRICADE_TESTS OFF CACHE BOOL "" FORCE)
set(BARRICADE_BENCH OFF CACHE BOOL "" FORCE)
set(BARRICADE_FUZZ OFF CACHE BOOL "" FORCE)

# The game catches exceptions (recipes and files that fail to parse); emscripten
# leaves them off unless asked. LLVM 14's library keeps coroutines under
# std::experimental, which clang warns about (engine/time/coroutine_std.h maps them).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(barricade_web_sdl INTERFACE)
target_include_directories(barricade_web_sdl INTERFACE ${BARRICADE_WEB_DEPS}/include/SDL2)
target_link_libraries(barricade_web_sdl INTERFACE
  ${BARRICADE_WEB_DEPS}/lib/libSDL2_ttf.a ${BARRICADE_WEB_DEPS}/lib/libSDL2_mixer.a ${BARRICADE_WEB_DEPS}/lib/libSDL2.a
  ${BARRICADE_WEB_DEPS}/lib/libfreetype.a)

# The program as a page: barricade.js, barricade.wasm, barricade.data (the files
# it reads, packed) and index.html, all in the build folder.
function(barricade_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(fonts_out /usr/share/fonts)
  set(league /usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf)
  set(dejavu /usr/share/fonts/truetype/dejavu)
  foreach(f ${league} ${dejavu}/DejaVuSans.ttf ${dejavu}/DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${f})
      message(FATAL_ERROR "the page ships ${f}: install fonts-league-spartan and fonts-dejavu-core")
    endif()
  endforeach()
  # The files go where the game looks for them on a desktop, so it finds them the same way.
  set(preload
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${league}@${league}"
    "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
    "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
  # The atlas a native artbake (BARRICADE_ARTBAKE) draws goes where an installed
  # game keeps it, beside the assets; without one the page draws the art itself.
  if(BARRICADE_ARTBAKE)
    list(APPEND preload "SHELL:--preload-file ${BARRICADE_BAKED_ATLAS}@/assets/atlas.bin")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BARRICADE_BAKED_ATLAS})
  endif()
  if(BARRICADE_WEB_SEED)
    list(APPEND preload "SHELL:--preload-file ${BARRICADE_WEB_SEED}@/seed")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=barricade_web_audio
    "SHELL:--js-library ${web}/library.js" "SHELL:--pre-js ${web}/pre.js" ${preload})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/library.js ${web}/pre.js)
  # The page names the build it runs, so caches that the browser keeps for one
  # build (the drawn art) are not taken for another's.
  set(dir ${CMAKE_BINARY_DIR})
  add_custom_command(OUTPUT ${dir}/index.html
    COMMAND ${CMAKE_COMMAND} -DWASM=${dir}/${target}.wasm -DPAGE_IN=${web}/index.html -DPAGE_OUT=${dir}/index.html
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${target} ${web}/index.html ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    COMMENT "Writing the page" VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${dir}/index.html)
endfunction()
