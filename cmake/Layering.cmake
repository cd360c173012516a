# Writes ${PROJECT_BINARY_DIR}/layering.txt from what korvel_library, korvel_library_part
# and korvel_record noted: a line a folder and target, tab-separated: the folder, its kind
# (library, part of a library, program), the target, the folders whose headers it may
# include (its own among them) and the libraries from outside the project it links,
# directly or through others. tests/layering checks the includes and DEVELOPERS.md's
# table against it. Included last, once every folder has been added.

# korvel_reach(TARGET FOLDERS_VAR EXTERNAL_VAR): the folders TARGET's code may include
# (its own, its parts' and those of every library it links, however deep) and the outside
# libraries among what it links.
function(korvel_reach target folders_var external_var)
  get_property(known GLOBAL PROPERTY korvel_targets)
  get_property(folders TARGET ${target} PROPERTY korvel_folder)
  get_property(parts TARGET ${target} PROPERTY korvel_parts)
  get_property(deps TARGET ${target} PROPERTY korvel_deps)
  list(APPEND folders ${parts})
  set(external "")
  foreach(dep ${deps})
    if(dep IN_LIST known)
      korvel_reach(${dep} dep_folders dep_external)
      list(APPEND folders ${dep_folders})
      list(APPEND external ${dep_external})
    else()
      list(APPEND external ${dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(REMOVE_DUPLICATES external)
  set(${folders_var} ${folders} PARENT_SCOPE)
  set(${external_var} ${external} PARENT_SCOPE)
endfunction()

function(korvel_write_layering file)
  get_property(targets GLOBAL PROPERTY korvel_targets)
  set(lines "")
  foreach(target ${targets})
    korvel_reach(${target} folders external)
    get_property(folder TARGET ${target} PROPERTY korvel_folder)
    get_property(type TARGET ${target} PROPERTY TYPE)
    set(kind library)
    if(type STREQUAL "EXECUTABLE")
      set(kind program)
    endif()
    string(JOIN " " reach ${folders})
    string(JOIN " " outside ${external})
    string(APPEND lines "${folder}\t${kind}\t${target}\t${reach}\t${outside}\n")
    # A part reaches its own folder, what it uses of the library and the library's deps.
    get_property(parts TARGET ${target} PROPERTY korvel_parts)
    set(below ${folders})
    list(REMOVE_ITEM below ${folder} ${parts})
    get_property(part_uses TARGET ${target} PROPERTY korvel_part_uses)
    foreach(entry ${part_uses})
      string(REPLACE ":" ";" entry "${entry}")
      list(POP_FRONT entry part)
      string(REPLACE " " ";" uses "${entry}")
      set(part_reach ${part} ${uses} ${below})
      string(JOIN " " part_reach ${part_reach})
      string(APPEND lines "${part}\tpart\t${target}\t${part_reach}\t${outside}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}" @ONLY)
endfunction()

korvel_write_layering(${PROJECT_BINARY_DIR}/layering.txt)
