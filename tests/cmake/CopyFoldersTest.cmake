# cmake -DROOT=<source tree> -DWORK=<scratch folder> -DGENERATOR=<generator> -P CopyFoldersTest.cmake
# A project of one korvel_copy_folders rule is configured once; an edited file, and then
# an added one, must show in the copy after the next build.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

function(expect_copy name expected)
  set(copy ${WORK}/bin/program/data/${name})
  if(NOT EXISTS ${copy})
    message(FATAL_ERROR "no copy of data/${name}")
  endif()
  file(READ ${copy} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "the copy of data/${name} holds \"${actual}\", not \"${expected}\"")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/CMakeLists.txt "
cmake_minimum_required(VERSION 3.25)
project(CopyFolders NONE)
include(${ROOT}/cmake/Korvel.cmake)
korvel_copy_folders(copies FOLDERS \${PROJECT_SOURCE_DIR}/data DESTINATION \${PROJECT_BINARY_DIR}/program)
")
file(WRITE ${WORK}/src/data/page.htm "first")
file(WRITE ${WORK}/src/data/sub/part.txt "part")

run(${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/bin -G ${GENERATOR})
run(${CMAKE_COMMAND} --build ${WORK}/bin)
expect_copy(page.htm "first")
expect_copy(sub/part.txt "part")

# An edit changes no CMake input: only the build's own rule can bring it over.
file(WRITE ${WORK}/src/data/page.htm "second")
run(${CMAKE_COMMAND} --build ${WORK}/bin)
expect_copy(page.htm "second")

file(WRITE ${WORK}/src/data/sub/added.txt "added")
run(${CMAKE_COMMAND} --build ${WORK}/bin)
expect_copy(sub/added.txt "added")
expect_copy(page.htm "second")
