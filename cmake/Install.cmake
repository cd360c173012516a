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

# Documentation as Debian lays it out: the copyright file as it is, the changelog and
# the README compressed, a manual page for each program (gzip -9n: no name or time
# stamp in the file, so every build makes the same bytes).
set(korvel_docs_dir ${PROJECT_BINARY_DIR}/docs)
function(korvel_gzip source name)
  set(plain ${korvel_docs_dir}/${name})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9nf ${plain}
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY korvel_gzipped ${plain}.gz)
endfunction()
korvel_gzip(${PROJECT_SOURCE_DIR}/docs/changelog changelog)
korvel_gzip(${PROJECT_SOURCE_DIR}/README.md README.md)
set(korvel_pages korvel-cli)
if(KORVEL_GUI)
  list(APPEND korvel_pages KorvelGUI)
endif()
foreach(page ${korvel_pages})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1.in ${korvel_docs_dir}/man/${page}.1 @ONLY)
  korvel_gzip(${korvel_docs_dir}/man/${page}.1 ${page}.1)
  install(FILES ${korvel_docs_dir}/${page}.1.gz DESTINATION share/man/man1)
endforeach()
get_property(gzipped GLOBAL PROPERTY korvel_gzipped)
add_custom_target(korvel_docs ALL DEPENDS ${gzipped})
install(FILES ${PROJECT_SOURCE_DIR}/docs/copyright ${korvel_docs_dir}/changelog.gz
  ${korvel_docs_dir}/README.md.gz DESTINATION share/doc/korvel)
