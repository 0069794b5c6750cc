# Install rules and the Debian package: `cmake --install build --prefix P`
# lays the game out as a desktop expects (P/games/barricade, its assets in
# P/share/barricade, a menu entry, icons, AppStream metadata, a manual page);
# `cpack -G DEB` in the build folder wraps the same tree (scripts/package.sh).
include(GNUInstallDirs)

set(BARRICADE_APP_ID com.lastbarricade.game)  # eng::PlatformInfo::PackageId(); the tests hold them together
set(BARRICADE_RELEASE_DATE 2026-12-25)
set(BARRICADE_INSTALL_BINDIR games CACHE STRING "Where the program goes, under the prefix")
set(BARRICADE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/barricade CACHE STRING
  "Where the shipped assets go, under the prefix")

# The program finds its assets from its own place, so a moved prefix keeps working.
file(RELATIVE_PATH installed_assets /prefix/${BARRICADE_INSTALL_BINDIR} /prefix/${BARRICADE_INSTALL_DATADIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/engine/resources/platform_info.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS BARRICADE_INSTALLED_ASSETS="${installed_assets}")

# Made at build time, by the game's own code: the icons (the art kit's) and the
# manual page (from the --help text), so neither is ever out of step.
set(share ${CMAKE_BINARY_DIR}/share)
set(icon_sizes 16 22 24 32 48 64 96 128 256 512)
set(icons)
foreach(n ${icon_sizes})
  list(APPEND icons ${share}/icons/hicolor/${n}x${n}/apps/${BARRICADE_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND appicon ${share}/icons/hicolor
  DEPENDS appicon ${CMAKE_SOURCE_DIR}/assets/art/logo.txt
  COMMENT "Drawing the application icons")
add_custom_command(OUTPUT ${share}/man/barricade.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${share}/man
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:barricade> -DARGS=--help-man
          -DOUTPUT=${share}/man/barricade.6.gz -P ${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake
  DEPENDS barricade ${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake
  COMMENT "Writing the manual page from the help text")
add_custom_command(OUTPUT ${share}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${share}/doc
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=cat -DARGS=${CMAKE_SOURCE_DIR}/dist/changelog
          -DOUTPUT=${share}/doc/changelog.gz -P ${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog ${CMAKE_SOURCE_DIR}/cmake/run_to_file.cmake)
add_custom_target(desktop_files ALL DEPENDS ${icons} ${share}/man/barricade.6.gz ${share}/doc/changelog.gz)
configure_file(${CMAKE_SOURCE_DIR}/dist/${BARRICADE_APP_ID}.metainfo.xml.in
  ${share}/metainfo/${BARRICADE_APP_ID}.metainfo.xml @ONLY)

# Every directory the install makes is 0755 whatever the umask, as packages want.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS barricade RUNTIME DESTINATION ${BARRICADE_INSTALL_BINDIR})
if(TARGET barricade_window)
  # The window frontend, a module the program opens only for a window, and
  # the sound output the window opens after its first frame: private
  # libraries of the game, found from the program's own place.
  # One folder below the package's own: private modules, so no ldconfig call is made for them.
  set(BARRICADE_INSTALL_MODULEDIR lib/barricade/frontend)
  install(TARGETS barricade_window barricade_audio LIBRARY DESTINATION ${BARRICADE_INSTALL_MODULEDIR})
  file(RELATIVE_PATH installed_module /prefix/${BARRICADE_INSTALL_BINDIR} /prefix/${BARRICADE_INSTALL_MODULEDIR})
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/app/window_module.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS BARRICADE_INSTALLED_MODULE_DIR="${installed_module}")
endif()
# The assets the game reads; the development-only ones (replay fixtures) stay behind.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${BARRICADE_INSTALL_DATADIR}
  PATTERN replays EXCLUDE)
# The atlas the build drew, next to the assets (where the installed game looks).
install(FILES ${BARRICADE_BAKED_ATLAS} DESTINATION ${BARRICADE_INSTALL_DATADIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/${BARRICADE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${share}/metainfo/${BARRICADE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${share}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${share}/man/barricade.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/dist/copyright ${share}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/barricade)

# The Debian package. Dependencies come from the program's own links
# (dpkg-shlibdeps), plus the font the window draws its texts with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME barricade)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Last Barricade developers <developers@lastbarricade.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D zombie defence shooter")
# The summary is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A soldier stands behind a defence line while waves of zombies, dogs,
spiders, flying insects and bosses come in from the right. Aim and fire,
switch guns, throw grenades; between battles buy and upgrade guns,
defences and supports. Every sprite, sound and music track is drawn and
played by the game's own code.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lastbarricade.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-league-spartan")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The install tests install this build into a temporary prefix and run it there.
if(TARGET test_install)
  target_compile_definitions(test_install PRIVATE
    BARRICADE_CMAKE="${CMAKE_COMMAND}"
    BARRICADE_BUILD_DIR="${CMAKE_BINARY_DIR}"
    BARRICADE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(test_install desktop_files)
endif()
