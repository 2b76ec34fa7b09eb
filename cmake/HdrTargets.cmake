# Warnings for our own code.
function(hdr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# A static library made of every source below a folder. New files join the
# build on the next configure (CONFIGURE_DEPENDS), so a family of operators
# registers itself by adding its files, never by editing a list.
function(hdr_folder_library name folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${_src})
  hdr_warnings(${name})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()

# hdr_sources_library(name "folder;folder" [EXCLUDE regex] LINKS targets...)
# A static library of every source below the folders, with Qt's moc, uic and
# rcc; nothing is created while the folders hold no source. Missing targets
# among LINKS are skipped, so inner libraries can appear one at a time.
function(hdr_sources_library name folders)
  cmake_parse_arguments(A "" "EXCLUDE" "LINKS" ${ARGN})
  set(_src "")
  foreach(folder ${folders})
    file(GLOB_RECURSE _f CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/${folder}/*.h"
         "${CMAKE_SOURCE_DIR}/${folder}/*.ui" "${CMAKE_SOURCE_DIR}/${folder}/*.qrc")
    list(APPEND _src ${_f})
  endforeach()
  if(A_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  hdr_warnings(${name})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  foreach(l ${A_LINKS})
    if(TARGET ${l} OR l MATCHES "::")
      target_link_libraries(${name} PUBLIC ${l})
    endif()
  endforeach()
endfunction()
