# The installed layout. The programs look for their files beside themselves first,
# then in ../share/korvel/ (base/PathParts: ProgramDirFor), so bin/ and share/ stay
# siblings under one prefix whatever the prefix is.
set(KORVEL_DATA_DIR share/korvel)

set(korvel_programs korvel-cli)
if(KORVEL_GUI)
  list(APPEND korvel_programs KorvelGUI)
endif()
install(TARGETS ${korvel_programs} RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/intro ${PROJECT_SOURCE_DIR}/modules
  DESTINATION ${KORVEL_DATA_DIR})
# Games saved while the demo was played from the source tree stay out of the package.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/quests/demo DESTINATION ${KORVEL_DATA_DIR}/quests
  PATTERN "*.sav" EXCLUDE PATTERN "*.sav.tmp" EXCLUDE)

# The desktop: the entry, the file types it opens, the icon in every size.
if(KORVEL_GUI)
  set(desktop ${PROJECT_SOURCE_DIR}/desktop)
  install(FILES ${desktop}/korvel.desktop DESTINATION share/applications)
  install(FILES ${desktop}/korvel-mime.xml DESTINATION share/mime/packages RENAME korvel.xml)
  install(FILES ${desktop}/icons/korvel.svg DESTINATION share/icons/hicolor/scalable/apps)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${desktop}/icons/korvel-${size}.png
      DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME korvel.png)
  endforeach()
endif()
