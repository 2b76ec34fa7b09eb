# Warnings for our own code.
function(hdr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Include paths that follow the layers. Sources write their includes from the
# source root ("engine/core/RV_errors.h", "model/project.h"), but no library
# sees the source root itself: each gets a folder of its own under
# <build>/include/<name> holding symbolic links to just the source folders of
# its layer. A library then sees its own layer's folders and, through the
# libraries it links, the layers below; an include of a layer above fails the
# build with "No such file or directory".
#   hdr_layer_includes(<out-var> <name> <folder>...)
# creates <build>/include/<name>/<folder> -> <source>/<folder> for every folder
# and sets <out-var> to <build>/include/<name>.
function(hdr_layer_includes out name)
  set(_dir "${CMAKE_BINARY_DIR}/include/${name}")
  # Links left from an earlier layout go, so a folder taken out of a layer
  # is no longer visible there (only the links are removed, never their targets).
  file(GLOB _old LIST_DIRECTORIES true "${_dir}/*" "${_dir}/*/*")
  foreach(old ${_old})
    file(RELATIVE_PATH _rel "${_dir}" "${old}")
    if(IS_SYMLINK "${old}" AND NOT _rel IN_LIST ARGN)
      file(REMOVE "${old}")
    endif()
  endforeach()
  foreach(folder ${ARGN})
    get_filename_component(_parent "${_dir}/${folder}" DIRECTORY)
    file(MAKE_DIRECTORY "${_parent}")
    if(NOT IS_SYMLINK "${_dir}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${_dir}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  set(${out} "${_dir}" PARENT_SCOPE)
endfunction()

# hdr_sources_library(name "folder;folder" [EXCLUDE regex] LINKS targets...)
# A static library of every source below the folders, with Qt's moc, uic and
# rcc; nothing is created while the folders hold no source. It sees the
# include paths of its own folders and of the LINKS libraries only. Missing targets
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
  hdr_layer_includes(_inc ${name} ${folders})
  target_include_directories(${name} PUBLIC "${_inc}")
  foreach(l ${A_LINKS})
    if(TARGET ${l} OR l MATCHES "::")
      target_link_libraries(${name} PUBLIC ${l})
    endif()
  endforeach()
endfunction()

# hdr_fast_build(target [PCH_FROM_SELF | PCH_REUSE <target>] [NO_UNITY] [EXTRA_HEADERS <header>...])
# Compiles the target as a unity build (HDR_UNITY_BUILD, unless NO_UNITY) and with precompiled
# Qt, GoogleTest and standard headers (HDR_PRECOMPILED_HEADERS): PCH_FROM_SELF
# makes the target its own precompiled header, PCH_REUSE takes the one of an
# other target built with the same flags.
# The unity sources are our own, not CMake's: CMake's include each source by
# its absolute path, which ties every object to the checkout's folder, so the
# compiler cache of one clone never served the next (CCACHE_BASEDIR makes only
# the command line relative). Ours include the sources relative to the source
# root, eight to a unity source. A source stays on its own when it is listed
# in HDR_UNITY_SKIP, lies outside the source root or includes its own moc
# output (AUTOMOC makes that only for a source of the target).
set(HDR_PCH_HEADERS
  <algorithm> <cmath> <functional> <memory> <string> <vector>
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QCoreApplication> <QDir>
  <QFile> <QFileInfo> <QHBoxLayout> <QImage> <QLabel> <QObject> <QPainter>
  <QPushButton> <QSettings> <QString> <QVBoxLayout> <QWidget>)
# Sources compiled on their own (paths relative to the source root): file-local
# names that clash with another source of their target, or paths compiled in.
set(HDR_UNITY_SKIP
  tests/engine/colour/hsvcolour_test.cpp
  tests/support/folders.cpp
  tests/support/sanitizer_options.cpp
)
set(HDR_UNITY_BATCH 8)
function(hdr_unity_sources target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_own "")
  set(_batch "")
  foreach(_source ${_sources})
    get_filename_component(_path "${_source}" ABSOLUTE BASE_DIR "${_dir}")
    file(RELATIVE_PATH _relative "${CMAKE_SOURCE_DIR}" "${_path}")
    set(_alone ON)
    if(_path MATCHES "\\.cpp$" AND NOT _relative MATCHES "^\\.\\." AND NOT _relative IN_LIST HDR_UNITY_SKIP)
      file(STRINGS "${_path}" _moc REGEX "^#include \"[^\"]*\\.moc\"" LIMIT_COUNT 1)
      if(NOT _moc)
        set(_alone OFF)
      endif()
    endif()
    if(_alone)
      list(APPEND _own "${_source}")
    else()
      list(APPEND _batch "${_relative}")
    endif()
  endforeach()
  set(_units "")
  set(_text "")
  set(_count 0)
  list(LENGTH _batch _left)
  foreach(_relative ${_batch})
    string(APPEND _text "#include \"${_relative}\"\n")
    math(EXPR _count "${_count} + 1")
    math(EXPR _left "${_left} - 1")
    math(EXPR _full "${_count} % ${HDR_UNITY_BATCH}")
    if(_full EQUAL 0 OR _left EQUAL 0)
      list(LENGTH _units _index)
      set(_unit "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity/unity_${_index}.cpp")
      # Written only when it changes, so that a new configure run rebuilds nothing.
      file(CONFIGURE OUTPUT "${_unit}" CONTENT "// Generated by hdr_fast_build.\n${_text}" @ONLY)
      list(APPEND _units "${_unit}")
      set(_text "")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${_own} ${_units})
  # GCC takes a source that a unity source includes for a header and warns
  # that a test's fixture class uses a type of its anonymous namespace: in one
  # translation unit that is sound.
  if(_units AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${_units} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()
function(hdr_fast_build target)
  cmake_parse_arguments(A "PCH_FROM_SELF;NO_UNITY" "PCH_REUSE" "EXTRA_HEADERS" ${ARGN})
  if(HDR_UNITY_BUILD AND NOT A_NO_UNITY)
    hdr_unity_sources(${target})
  endif()
  if(HDR_PRECOMPILED_HEADERS)
    if(A_PCH_REUSE)
      target_precompile_headers(${target} REUSE_FROM ${A_PCH_REUSE})
    elseif(A_PCH_FROM_SELF)
      target_precompile_headers(${target} PRIVATE ${HDR_PCH_HEADERS} ${A_EXTRA_HEADERS})
    endif()
  endif()
endfunction()
