# cmake -DHDR_SOURCE_DIR=<source root> -P HdrGlobalsCheck.cmake
#
# Fails when a program source outside mainwindow/ and app/ names the main
# window's global g_pHDRMainWindow or the current series g_pExposureSeries.
# Docks, windows, widgets and the model get what they need of either through
# an interface or an argument. The series' own files declare and set the
# current series and are the one exception. Tests are not program sources:
# they stand in for the main window and may read the globals.
cmake_minimum_required(VERSION 3.22)
if(NOT HDR_SOURCE_DIR)
  message(FATAL_ERROR "HDR_SOURCE_DIR is not set")
endif()

set(_folders engine services model platform widgets views settings raw operators batch
             painter plugin tools)
set(_allowed model/exposureseries.h model/exposureseries.cpp)

set(_found "")
foreach(folder ${_folders})
  file(GLOB_RECURSE _files "${HDR_SOURCE_DIR}/${folder}/*.cpp" "${HDR_SOURCE_DIR}/${folder}/*.h"
                           "${HDR_SOURCE_DIR}/${folder}/*.c")
  foreach(f ${_files})
    file(RELATIVE_PATH _rel "${HDR_SOURCE_DIR}" "${f}")
    if(_rel IN_LIST _allowed)
      continue()
    endif()
    file(STRINGS "${f}" _lines REGEX "g_pHDRMainWindow|g_pExposureSeries")
    foreach(line ${_lines})
      if(line MATCHES "(^|[^A-Za-z0-9_])(g_pHDRMainWindow|g_pExposureSeries)([^A-Za-z0-9_]|$)")
        string(STRIP "${line}" line)
        string(APPEND _found "  ${_rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_found)
  message(FATAL_ERROR "g_pHDRMainWindow or g_pExposureSeries outside mainwindow/ and app/:\n${_found}")
endif()
message(STATUS "No g_pHDRMainWindow or g_pExposureSeries outside mainwindow/ and app/")
