# Each library's usage requirement is a folder of its own in the build tree,
# include/<library>/, holding the library's source folders as real folders with a link
# to each of their headers: "runtime/Player.h" resolves there, and a subfolder that is
# another library's (luabind/qt in luabind) is not reached through it. So a target
# includes only the headers of the libraries it links. layering.txt records each
# folder and what it may include for tests/layering.
set(KORVEL_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
set_property(GLOBAL PROPERTY korvel_targets "")
file(MAKE_DIRECTORY ${KORVEL_INCLUDE_ROOT}/tests)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/tests ${KORVEL_INCLUDE_ROOT}/tests/tests SYMBOLIC)

# korvel_expose(ROOT FOLDER): ROOT/FOLDER holds a link to each header of the source
# folder FOLDER (a path from the source root), and nothing else. The link of a header
# removed since dangles, which the compiler takes for a missing file.
function(korvel_expose root folder)
  set(dir ${root}/${folder})
  file(MAKE_DIRECTORY ${dir})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder}
    ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  foreach(header ${headers})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder}/${header} ${dir}/${header} SYMBOLIC)
  endforeach()
endfunction()

# korvel_record(TARGET FOLDER DEPS...): TARGET's code lies in FOLDER and uses DEPS, for
# layering.txt.
function(korvel_record target folder)
  set_property(GLOBAL APPEND PROPERTY korvel_targets ${target})
  set_property(TARGET ${target} PROPERTY korvel_folder ${folder})
  set_property(TARGET ${target} PROPERTY korvel_deps ${ARGN})
endfunction()

# korvel_library(NAME [AUTOMOC] [AUTORCC] [LISTED] [SOURCES file...] [DEPS target...]
# [KEEPS_OUT target...]): a static library of every .cpp in the calling folder but
# main.cpp (a program's own file), and of SOURCES; with LISTED, of SOURCES only. A folder
# of headers only gives an interface library. AUTOMOC adds the folder's headers and runs
# Qt's moc over them; AUTORCC adds its .qrc files and compiles them in. Its users reach
# its folder's headers and those of the libraries in DEPS. KEEPS_OUT names libraries
# below whose headers it and its users include nothing, though the compiler reaches them
# (a front end that talks to the game only, never to what the game is made of): the
# layering check holds them to it.
function(korvel_library name)
  cmake_parse_arguments(ARG "AUTOMOC;AUTORCC;LISTED" "" "SOURCES;DEPS;KEEPS_OUT" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_AUTOMOC)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(ARG_AUTORCC)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  endif()
  set(sources "")
  if(NOT ARG_LISTED)
    file(GLOB sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  endif()
  list(APPEND sources ${ARG_SOURCES})
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
    set_target_properties(${name} PROPERTIES AUTOMOC ${ARG_AUTOMOC} AUTORCC ${ARG_AUTORCC})
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  korvel_expose(${KORVEL_INCLUDE_ROOT}/${name} ${folder})
  target_include_directories(${name} ${scope} ${KORVEL_INCLUDE_ROOT}/${name})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  korvel_record(${name} ${folder} ${ARG_DEPS})
  set_property(TARGET ${name} PROPERTY korvel_kept_out ${ARG_KEEPS_OUT})
endfunction()

# korvel_library_part(NAME SUBFOLDER [USES folder...]): the .cpp files of SUBFOLDER of
# the calling folder are compiled into the library NAME, and its headers are the
# library's. The part may include its own headers, those of the folders it USES (the
# library's own) and those of the library's DEPS; the library's own folder may include
# all its parts.
function(korvel_library_part name part)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp)
  target_sources(${name} PRIVATE ${sources})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${part})
  korvel_expose(${KORVEL_INCLUDE_ROOT}/${name} ${folder})
  set_property(TARGET ${name} APPEND PROPERTY korvel_parts ${folder})
  string(JOIN " " uses ${ARG_USES})
  set_property(TARGET ${name} APPEND PROPERTY korvel_part_uses "${folder}:${uses}")
endfunction()

# korvel_program_folder(TARGET): TARGET, a program built from the calling folder, reaches
# that folder's headers.
function(korvel_program_folder target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" root ${folder})
  korvel_expose(${KORVEL_INCLUDE_ROOT}/folder_${root} ${folder})
  target_include_directories(${target} PRIVATE ${KORVEL_INCLUDE_ROOT}/folder_${root})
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

# korvel_test(NAME SOURCES ... DEPS ... [SERIAL | DISPLAY] [LABELS ...] [RUNNER SCRIPT]
# [PREFIX TEXT]): a GoogleTest executable; with RUNNER, listed and run as SCRIPT EXECUTABLE
# ARGS; with PREFIX, its cases are listed under names that begin with TEXT. SERIAL runs each
# case alone; DISPLAY gives each case a display of its own for the time it runs (a CTest
# resource, see KORVEL_DISPLAY_RUNNER), so cases that take the input focus or read the screen
# never share one, and the rest run beside them. It reaches the headers of DEPS and those of
# tests/ (every folder's fixtures, tests/support).
function(korvel_test name)
  cmake_parse_arguments(ARG "SERIAL;DISPLAY" "RUNNER;PREFIX" "SOURCES;DEPS;LABELS" ${ARGN})
  if(ARG_DISPLAY)
    if(ARG_RUNNER)
      message(FATAL_ERROR "korvel_test(${name}): DISPLAY brings its own RUNNER")
    endif()
    set(ARG_RUNNER ${KORVEL_DISPLAY_RUNNER})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_RUNNER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${ARG_RUNNER})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${KORVEL_INCLUDE_ROOT}/tests)
  target_compile_definitions(${name} PRIVATE
    KORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set(props "")
  if(ARG_SERIAL)
    list(APPEND props RUN_SERIAL TRUE)
  endif()
  if(ARG_DISPLAY)
    list(APPEND props RESOURCE_GROUPS displays:1)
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
