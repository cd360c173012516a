# cmake -DROOT=<source tree> -DWORK=<scratch folder> -DGENERATOR=<generator> -P LibraryHeadersTest.cmake
# A project of korvel_library folders, one nested in another, a part, and a front end
# that keeps out what it reaches through another: each probe links some of them and
# includes one header, and builds exactly when that header belongs to what it links. A
# header added after the first configure is reached at the next build, and layering.txt
# records what each folder reaches (a kept-out library not).
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/RunStep.cmake)

# probe name | libraries it links (comma-separated, "-" for none) | the header it includes | builds
set(probes
  "own|low|low/Low.h|yes"
  "through_deps|up|low/Low.h|yes"
  "part|up|low/part/Part.h|yes"
  "nested_library|nested|low/nested/Nested.h|yes"
  "nested_in_a_dep|low|low/nested/Nested.h|no"
  "upwards|low|up/Up.h|no"
  "unlinked|-|low/Low.h|no"
  "added_later|low|low/Added.h|yes")

file(REMOVE_RECURSE ${WORK})
set(src ${WORK}/src)
foreach(header low/Low low/part/Part low/nested/Nested up/Up front/Front)
  string(REGEX REPLACE ".*/" "" name ${header})
  file(WRITE ${src}/${header}.h "#pragma once\ninline int ${name}() { return 1; }\n")
  file(WRITE ${src}/${header}.cpp "#include \"${header}.h\"\n")
endforeach()
file(WRITE ${src}/low/CMakeLists.txt "korvel_library(low)\nkorvel_library_part(low part USES low)\nadd_subdirectory(nested)\n")
file(WRITE ${src}/low/nested/CMakeLists.txt "korvel_library(nested DEPS low)\n")
file(WRITE ${src}/up/CMakeLists.txt "korvel_library(up DEPS low)\n")
# A front end that reaches low only through up: the compiler reaches low, the record not.
file(WRITE ${src}/front/CMakeLists.txt "korvel_library(front DEPS up KEEPS_OUT low)\n")
set(lists "cmake_minimum_required(VERSION 3.25)
project(LibraryHeaders CXX)
include(${ROOT}/cmake/Korvel.cmake)
add_subdirectory(low)
add_subdirectory(up)
add_subdirectory(front)
")
foreach(probe ${probes})
  string(REPLACE "|" ";" probe ${probe})
  list(GET probe 0 name)
  list(GET probe 1 links)
  list(GET probe 2 header)
  file(WRITE ${src}/probe/${name}.cpp "#include \"${header}\"\n")
  string(APPEND lists "add_library(probe_${name} OBJECT EXCLUDE_FROM_ALL probe/${name}.cpp)\n")
  if(NOT links STREQUAL "-")
    string(REPLACE "," " " links ${links})
    string(APPEND lists "target_link_libraries(probe_${name} PRIVATE ${links})\n")
  endif()
endforeach()
string(APPEND lists "include(${ROOT}/cmake/Layering.cmake)\n")
file(WRITE ${src}/CMakeLists.txt "${lists}")

run(${CMAKE_COMMAND} -S ${src} -B ${WORK}/bin -G ${GENERATOR})
run(${CMAKE_COMMAND} --build ${WORK}/bin)
file(WRITE ${src}/low/Added.h "#pragma once\n")

foreach(probe ${probes})
  string(REPLACE "|" ";" probe ${probe})
  list(GET probe 0 name)
  list(GET probe 2 header)
  list(GET probe 3 builds)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/bin --target probe_${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(builds AND NOT status EQUAL 0)
    message(SEND_ERROR "probe ${name}: including ${header} failed:\n${out}")
  elseif(NOT builds AND status EQUAL 0)
    message(SEND_ERROR "probe ${name}: including ${header} built, and it must not")
  elseif(NOT builds AND NOT out MATCHES "${header}: No such file")
    message(SEND_ERROR "probe ${name}: failed otherwise than by not finding ${header}:\n${out}")
  endif()
endforeach()

file(READ ${WORK}/bin/layering.txt layering)
set(expected "low\tlibrary\tlow\tlow low/part\t
low/part\tpart\tlow\tlow/part low\t
low/nested\tlibrary\tnested\tlow/nested low low/part\t
up\tlibrary\tup\tup low low/part\t
front\tlibrary\tfront\tfront up\t
")
if(NOT layering STREQUAL expected)
  message(SEND_ERROR "layering.txt holds:\n${layering}\nnot:\n${expected}")
endif()
