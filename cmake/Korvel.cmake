# korvel_library(NAME [AUTOMOC] [AUTORCC] [SOURCES file...] [DEPS target...]): a static
# library of every .cpp in the calling folder but main.cpp (a program's own file), and of
# SOURCES. AUTOMOC adds the folder's headers and runs Qt's moc over them; AUTORCC adds its
# .qrc files and compiles them in.
function(korvel_library name)
  cmake_parse_arguments(ARG "AUTOMOC;AUTORCC" "" "SOURCES;DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_AUTOMOC)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(ARG_AUTORCC)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(APPEND sources ${ARG_SOURCES})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES AUTOMOC ${ARG_AUTOMOC} AUTORCC ${ARG_AUTORCC})
endfunction()

# korvel_copy_folders(TARGET FOLDERS folder... DESTINATION dir): copies each folder, with
# all it holds, into dir as a step of every build, so that an edited file shows in the
# copy after the next build without configuring again. A file added to a folder makes
# the build configure again (the list of files is a glob of the configure step).
function(korvel_copy_folders target)
  cmake_parse_arguments(ARG "" "DESTINATION" "FOLDERS" ${ARGN})
  set(copies "")
  foreach(folder ${ARG_FOLDERS})
    get_filename_component(folder_name ${folder} NAME)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*)
    foreach(file ${files})
      set(copy ${ARG_DESTINATION}/${folder_name}/${file})
      add_custom_command(OUTPUT ${copy}
        COMMAND ${CMAKE_COMMAND} -E copy ${folder}/${file} ${copy}
        DEPENDS ${folder}/${file}
        COMMENT "Copying ${folder_name}/${file}" VERBATIM)
      list(APPEND copies ${copy})
    endforeach()
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${copies})
endfunction()

# korvel_test(NAME SOURCES ... DEPS ... [SERIAL] [LABELS ...] [RUNNER SCRIPT] [PREFIX TEXT]): a
# GoogleTest executable; with RUNNER, listed and run as SCRIPT EXECUTABLE ARGS; with PREFIX,
# its cases are listed under names that begin with TEXT.
function(korvel_test name)
  cmake_parse_arguments(ARG "SERIAL" "RUNNER;PREFIX" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_RUNNER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_RUNNER})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(props "")
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  # Discovered when the tests run, so window tests list under the test display. A case's
  # name is the one its generator gives (tests/support/CaseName.h): with pretty values
  # CMake would append the parameter's printed bytes to it.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    TEST_PREFIX "${ARG_PREFIX}" PROPERTIES ${props})
endfunction()
