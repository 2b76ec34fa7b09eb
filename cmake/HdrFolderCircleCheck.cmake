# cmake -DHDR_SOURCE_DIR=<source root> -P HdrFolderCircleCheck.cmake
#
# Fails when two top folders of the program include each other, directly or
# through others: folder A includes "B/..." and B, or a folder B reaches,
# includes "A/...". The layer probes show for chosen pairs that a library
# cannot see a header above it; this check covers every pair of folders,
# whatever the libraries link. The tests, tools, benchmarks and fuzz targets
# stand above the program and are not part of it.
cmake_minimum_required(VERSION 3.22)
if(NOT HDR_SOURCE_DIR)
  message(FATAL_ERROR "HDR_SOURCE_DIR is not set")
endif()

# Every top folder but those above the program, the build folders and those
# without sources, so that a new folder is covered from its first source on.
set(_not_program tests tools bench fuzz resources docs scripts cmake)
file(GLOB _children RELATIVE "${HDR_SOURCE_DIR}" LIST_DIRECTORIES true "${HDR_SOURCE_DIR}/*")
set(_folders "")
foreach(child ${_children})
  if(IS_DIRECTORY "${HDR_SOURCE_DIR}/${child}" AND NOT child IN_LIST _not_program
     AND NOT child MATCHES "^(build|\\.)")
    list(APPEND _folders ${child})
  endif()
endforeach()

# Direct includes: _includes_<A> lists the folders A includes, and
# _example_<A>_<B> names one line that does it.
foreach(folder ${_folders})
  set(_includes_${folder} "")
  file(GLOB_RECURSE _files "${HDR_SOURCE_DIR}/${folder}/*.cpp" "${HDR_SOURCE_DIR}/${folder}/*.h"
                           "${HDR_SOURCE_DIR}/${folder}/*.c")
  foreach(f ${_files})
    file(STRINGS "${f}" _lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${_lines})
      if(NOT line MATCHES "\"([A-Za-z0-9_]+)/")
        continue()
      endif()
      set(_other "${CMAKE_MATCH_1}")
      if(_other STREQUAL folder OR NOT _other IN_LIST _folders OR _other IN_LIST _includes_${folder})
        continue()
      endif()
      list(APPEND _includes_${folder} ${_other})
      file(RELATIVE_PATH _rel "${HDR_SOURCE_DIR}" "${f}")
      string(STRIP "${line}" _line)
      set(_example_${folder}_${_other} "${_rel}: ${_line}")
    endforeach()
  endforeach()
endforeach()

# What each folder reaches through the includes of the folders it includes,
# grown until nothing more is added.
foreach(folder ${_folders})
  set(_reach_${folder} ${_includes_${folder}})
endforeach()
set(_grew ON)
while(_grew)
  set(_grew OFF)
  foreach(folder ${_folders})
    foreach(other ${_reach_${folder}})
      foreach(next ${_includes_${other}})
        if(NOT next IN_LIST _reach_${folder})
          list(APPEND _reach_${folder} ${next})
          set(_grew ON)
        endif()
      endforeach()
    endforeach()
  endforeach()
endwhile()

# A folder on a circle reaches itself; the includes between folders of a
# circle are listed with one line each.
set(_found "")
foreach(folder ${_folders})
  if(NOT folder IN_LIST _reach_${folder})
    continue()
  endif()
  foreach(other ${_includes_${folder}})
    if(folder IN_LIST _reach_${other})
      string(APPEND _found "  ${folder}/ includes ${other}/ (${_example_${folder}_${other}})\n")
    endif()
  endforeach()
endforeach()
if(_found)
  message(FATAL_ERROR "Folders that include each other:\n${_found}")
endif()
list(LENGTH _folders _count)
message(STATUS "${_count} folders, no include circle between them")
