# cmake -DHDR_SOURCE_DIR=<source root> -P HdrGlobalsCheck.cmake
#
# Fails when a program source names a global (a `g_` name) that another folder
# owns. The owner of a global is the top folder whose source defines it
# ("HDROptionsWindow* g_pOptionsWindow = nullptr;" in settings/ makes settings/
# its owner; "inline SMainWindowState g_sMainWindowState;" in a model header
# makes it the model's). Everything outside the owner gets what it needs of a
# global through an interface or an argument handed in: docks through their
# host interfaces, windows through their constructors.
#
# The list below holds the reads across folders that remain, each with its
# reason; an entry names the global and the folder that may read it. Tests
# are not program sources: they stand in for the main window and may read
# the globals.
cmake_minimum_required(VERSION 3.22)
if(NOT HDR_SOURCE_DIR)
  message(FATAL_ERROR "HDR_SOURCE_DIR is not set")
endif()

set(_folders engine services model platform widgets appwindows views settings raw operators batch
             painter mainwindow app plugin tools)

# <global>|<folder that may read it>: reason
set(_exceptions
  # The program's composition root: it hands the model's records to the
  # main window it builds (app/hdrprogramrecords.cpp), which fills the window
  # settings record and hands the others to the RAW window, the batch
  # window, the merge dock and the preview it builds.
  "g_sMainWindowState|app"
  "g_sRAWDevelopmentState|app"
  "g_sHDROperatorDockState|app"
  "g_sImagePreviewState|app"
  # The example generator sets the RAW development record for its scenes.
  "g_sRAWDevelopmentState|tools"
)

set(_files "")
foreach(folder ${_folders})
  file(GLOB_RECURSE _f "${HDR_SOURCE_DIR}/${folder}/*.cpp" "${HDR_SOURCE_DIR}/${folder}/*.h"
                       "${HDR_SOURCE_DIR}/${folder}/*.c")
  list(APPEND _files ${_f})
endforeach()

# Owners: a line at namespace scope that defines a g_ name (not extern, not
# file-local static).
set(_globals "")
foreach(f ${_files})
  file(RELATIVE_PATH _rel "${HDR_SOURCE_DIR}" "${f}")
  string(REGEX MATCH "^[^/]+" _folder "${_rel}")
  file(STRINGS "${f}" _lines REGEX "^[A-Za-z_].*[ *&]g_[A-Za-z][A-Za-z0-9_]*( *=[^=].*| *\\{.*\\})?;")
  foreach(line ${_lines})
    if(line MATCHES "^(extern|static|return|using|typedef) ")
      continue()
    endif()
    if(line MATCHES "[ *&](g_[A-Za-z][A-Za-z0-9_]*)( *=[^=].*| *\\{.*\\})?;")
      set(_name "${CMAKE_MATCH_1}")
      if(DEFINED _owner_${_name} AND NOT _owner_${_name} STREQUAL _folder)
        message(FATAL_ERROR "${_name} is defined in ${_owner_${_name}}/ and ${_folder}/")
      endif()
      set(_owner_${_name} "${_folder}")
      list(APPEND _globals ${_name})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES _globals)
foreach(entry ${_exceptions})
  string(REPLACE "|" ";" _parts "${entry}")
  list(GET _parts 0 _name)
  if(NOT _name IN_LIST _globals)
    message(FATAL_ERROR "Exception ${entry}: no program source defines ${_name}")
  endif()
endforeach()

# Readers: every mention of an owned global outside its owner.
set(_found "")
set(_used_exceptions "")
foreach(f ${_files})
  file(RELATIVE_PATH _rel "${HDR_SOURCE_DIR}" "${f}")
  string(REGEX MATCH "^[^/]+" _folder "${_rel}")
  file(STRINGS "${f}" _lines REGEX "g_[A-Za-z]")
  foreach(line ${_lines})
    string(REGEX MATCHALL "g_[A-Za-z][A-Za-z0-9_]*" _names "${line}")
    list(REMOVE_DUPLICATES _names)
    foreach(_name ${_names})
      if(NOT _name IN_LIST _globals OR _owner_${_name} STREQUAL _folder)
        continue()
      endif()
      if(NOT line MATCHES "(^|[^A-Za-z0-9_])${_name}([^A-Za-z0-9_]|$)")
        continue()
      endif()
      if("${_name}|${_folder}" IN_LIST _exceptions)
        list(APPEND _used_exceptions "${_name}|${_folder}")
        continue()
      endif()
      string(STRIP "${line}" _shown)
      string(APPEND _found "  ${_rel}: ${_name} (owned by ${_owner_${_name}}/): ${_shown}\n")
    endforeach()
  endforeach()
endforeach()

if(_found)
  message(FATAL_ERROR "Globals named outside the folder that owns them:\n${_found}")
endif()
# An exception that nothing needs any more goes from the list.
foreach(entry ${_exceptions})
  if(NOT entry IN_LIST _used_exceptions)
    message(FATAL_ERROR "Exception ${entry} is no longer needed: take it out of ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()
list(LENGTH _globals _count)
message(STATUS "${_count} globals, none named outside its owner but the listed exceptions")
