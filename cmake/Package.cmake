# The Debian package (scripts/package): the installed layout under /usr. The libraries
# the programs need are read from the binaries by dpkg-shlibdeps; what they open at run
# time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvel developers")
set(CPACK_PACKAGE_CONTACT "Korvel developers <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for text quests written in Lua")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "player for text quests written in Lua
Korvel plays text quests: pages of text with links, a command line,
pictures, sound and music, driven by Lua 5.1 scripts. It opens quest
files (*.pua) and saved games (*.sav). korvel-cli plays a quest from a
script of commands, for testing quests.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window system's plugin is loaded, not linked, and so are the MIDI and module
# decoders' libraries (cmake/RuntimeLibraries.cmake); MIDI files play on a General MIDI
# sound font.
get_property(runtime_packages GLOBAL PROPERTY korvel_runtime_packages)
list(JOIN runtime_packages ", " runtime_packages)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, ${runtime_packages}, timgm6mb-soundfont | sf2-soundfont-gm")
include(CPack)
