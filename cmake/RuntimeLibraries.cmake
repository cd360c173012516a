# Libraries the program opens with dlopen when a sound first needs them rather than
# linking them (sound/decode/RuntimeLibrary.h), so that start-up loads neither them nor
# what they pull in. The build takes their headers and their sonames; the Debian
# package, whose dependencies dpkg-shlibdeps reads from the links alone, names their
# packages from the global property korvel_runtime_packages (cmake/Package.cmake).

# korvel_runtime_library(PREFIX MODULE): the pkg-config module MODULE gives the
# interface target PREFIX_HEADERS (its include folders, nothing to link) and
# KORVEL_<PREFIX>_SONAME, a variable in the caller's scope and a global property (for
# the tests), read from the library that pkg-config names, so that it is the soname of
# the version the headers describe.
function(korvel_runtime_library prefix module)
  pkg_check_modules(${prefix} REQUIRED ${module})
  add_library(${prefix}_HEADERS INTERFACE)
  target_include_directories(${prefix}_HEADERS SYSTEM INTERFACE ${${prefix}_INCLUDE_DIRS})
  list(GET ${prefix}_LINK_LIBRARIES 0 file)
  if(NOT CMAKE_OBJDUMP)
    message(FATAL_ERROR "objdump is needed to read the soname of ${file}")
  endif()
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${headers}")
  set(soname "${CMAKE_MATCH_1}")
  if(NOT status EQUAL 0 OR NOT soname MATCHES "^(.+)\\.so\\.([0-9.]+)$")
    message(FATAL_ERROR "no soname of the form NAME.so.VERSION in ${file}")
  endif()
  # Debian's name for the package of a shared library: the soname's name and version in
  # lower case, with a hyphen between them when the name ends in a digit. It holds at
  # least the version of the headers the functions were typed by.
  string(TOLOWER "${CMAKE_MATCH_1}" name)
  set(abi "${CMAKE_MATCH_2}")
  set(package "${name}${abi}")
  if(name MATCHES "[0-9]$")
    set(package "${name}-${abi}")
  endif()
  string(REGEX MATCH "^[0-9.]+" version "${${prefix}_VERSION}")
  set_property(GLOBAL APPEND PROPERTY korvel_runtime_packages "${package} (>= ${version})")
  set_property(GLOBAL PROPERTY KORVEL_${prefix}_SONAME ${soname})
  set(KORVEL_${prefix}_SONAME ${soname} PARENT_SCOPE)
endfunction()
