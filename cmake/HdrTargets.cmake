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

# hdr_sources_library(name "folder;folder" [EXCLUDE regex] [FILES base...]
#                     LINKS targets...)
# A static library of every source below the folders, with Qt's moc, uic and
# rcc; nothing is created while the folders hold no source. It sees the
# include paths of its own folders and of the LINKS libraries only. Missing targets
# among LINKS are skipped, so inner libraries can appear one at a time.
# FILES adds single classes of a folder that belongs to another library
# ("app/hdraboutwindow" adds its .cpp and .h); the library sees just those
# headers of that folder.
function(hdr_sources_library name folders)
  cmake_parse_arguments(A "" "EXCLUDE" "LINKS;FILES" ${ARGN})
  set(_src "")
  set(_visible ${folders})
  foreach(folder ${folders})
    file(GLOB_RECURSE _f CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${folder}/*.cpp" "${CMAKE_SOURCE_DIR}/${folder}/*.h"
         "${CMAKE_SOURCE_DIR}/${folder}/*.ui" "${CMAKE_SOURCE_DIR}/${folder}/*.qrc")
    list(APPEND _src ${_f})
  endforeach()
  if(A_EXCLUDE)
    list(FILTER _src EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  foreach(base ${A_FILES})
    foreach(ext cpp h)
      if(EXISTS "${CMAKE_SOURCE_DIR}/${base}.${ext}")
        list(APPEND _src "${CMAKE_SOURCE_DIR}/${base}.${ext}")
      endif()
    endforeach()
    if(EXISTS "${CMAKE_SOURCE_DIR}/${base}.h")
      list(APPEND _visible "${base}.h")
    endif()
  endforeach()
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    return()
  endif()
  add_library(${name} STATIC ${_src})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  hdr_warnings(${name})
  hdr_layer_includes(_inc ${name} ${_visible})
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
# other target built with the same flags. A source that does not compile in a
# unity build gets the property SKIP_UNITY_BUILD_INCLUSION.
set(HDR_PCH_HEADERS
  <algorithm> <cmath> <functional> <memory> <string> <vector>
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QCoreApplication> <QDir>
  <QFile> <QFileInfo> <QHBoxLayout> <QImage> <QLabel> <QObject> <QPainter>
  <QPushButton> <QSettings> <QString> <QVBoxLayout> <QWidget>)
# Sources whose file-local names clash with another source of their target
# (paths relative to the source root); they are compiled on their own.
set(HDR_UNITY_SKIP
  tests/engine/colour/hsvcolour_test.cpp
)
function(hdr_fast_build target)
  cmake_parse_arguments(A "PCH_FROM_SELF;NO_UNITY" "PCH_REUSE" "EXTRA_HEADERS" ${ARGN})
  if(HDR_UNITY_BUILD AND NOT A_NO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    get_target_property(_sources ${target} SOURCES)
    foreach(_skip ${HDR_UNITY_SKIP})
      foreach(_source ${_sources})
        if(_source STREQUAL "${CMAKE_SOURCE_DIR}/${_skip}")
          set_source_files_properties(${_source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endif()
  if(HDR_PRECOMPILED_HEADERS)
    if(A_PCH_REUSE)
      target_precompile_headers(${target} REUSE_FROM ${A_PCH_REUSE})
    elseif(A_PCH_FROM_SELF)
      target_precompile_headers(${target} PRIVATE ${HDR_PCH_HEADERS} ${A_EXTRA_HEADERS})
    endif()
  endif()
endfunction()
