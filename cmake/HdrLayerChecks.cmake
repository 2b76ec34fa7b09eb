# Checks of the GUI layers, run by ctest with the tests.
#
# 1. Includes across layers. Each library sees only the include folders of its
#    own layer and of the layers below (hdr_sources_library), so a source that
#    includes a header of a layer above does not compile. A probe proves that
#    for each pair below: an object library, left out of `all`, that includes
#    the header with the library's include paths. Its ctest entry builds the
#    probe and passes only when the compiler stops at exactly that header
#    (not found), so a probe that fails for another reason fails the check.
# 2. Globals: no program source names a `g_` global of another folder, but the
#    exceptions listed with their reasons (cmake/HdrGlobalsCheck.cmake).
# 3. Folders: no two top folders of the program include each other, directly
#    or through others (cmake/HdrFolderCircleCheck.cmake).

# <library>|<header of a layer above it>
set(HDR_LAYER_PROBES
  # The docks and tool windows reach the main window only through the host
  # interfaces they are given. The batch window is the top windows library
  # and sees the others, so these probes hold for all of them.
  "hdrbatch|mainwindow/hdrmainwindow.h"
  "hdrbatch|mainwindow/hdrcalculationrunner.h"
  "hdrbatch|app/hdrapplication.h"
  # The main window knows nothing of the start-up that builds it: the
  # application object and the program's records are handed in.
  "hdrgui|app/hdrapplication.h"
  "hdrgui|app/hdrprogramrecords.h"
  # The windows libraries among themselves, innermost first: the program's
  # small windows, views, settings, raw, painter, operators, batch.
  "hdrappwindows|mainwindow/hdrmainwindow.h"
  "hdrappwindows|views/hdrimagepreview.h"
  "hdrappwindows|settings/hdroptionswindow.h"
  "hdrappwindows|raw/hdrrawdevelopmentwindow.h"
  "hdrappwindows|painter/hdrgeometrypainter.h"
  "hdrappwindows|operators/hdroperatordockwidget.h"
  "hdrappwindows|batch/hdrbatchwindow.h"
  "hdrviews|appwindows/ShortcutHelper.h"
  "hdrviews|settings/hdroptionswindow.h"
  "hdrviews|painter/hdrgeometrypainter.h"
  "hdrviews|operators/hdroperatordockwidget.h"
  "hdrviews|batch/hdrbatchwindow.h"
  "hdrsettings|views/hdrimagepreview.h"
  "hdrsettings|raw/hdrrawdevelopmentwindow.h"
  "hdrsettings|operators/hdroperatordockwidget.h"
  "hdrraw|views/hdrimagepreview.h"
  "hdrraw|settings/hdroptionswindow.h"
  "hdrraw|operators/hdroperatordockwidget.h"
  # The editors know nothing of the docks that open them.
  "hdrpainter|operators/hdroperatordockshost.h"
  "hdrpainter|settings/hdroptionswindow.h"
  "hdrpainter|raw/hdrrawdevelopmentwindow.h"
  "hdroperators|batch/hdrbatchwindow.h"
  # The toolkit sees neither the main window, nor the docks, nor the model.
  "hdrwidgets|mainwindow/hdrmainwindow.h"
  "hdrwidgets|views/hdrimagepreview.h"
  "hdrwidgets|operators/hdroperatordockwidget.h"
  "hdrwidgets|model/exposureseries.h"
  "hdrwidgets|model/postprocessing.h"
)

foreach(probe ${HDR_LAYER_PROBES})
  string(REPLACE "|" ";" _parts "${probe}")
  list(GET _parts 0 _lib)
  list(GET _parts 1 _header)
  if(NOT TARGET ${_lib} OR NOT EXISTS "${CMAKE_SOURCE_DIR}/${_header}")
    message(FATAL_ERROR "Layer probe ${probe}: no such library or header")
  endif()
  string(MAKE_C_IDENTIFIER "${_lib}_${_header}" _id)
  set(_src "${CMAKE_BINARY_DIR}/layerprobes/${_id}.cpp")
  file(CONFIGURE OUTPUT "${_src}" CONTENT "#include \"${_header}\"\n" @ONLY)
  add_library(layerprobe_${_id} OBJECT EXCLUDE_FROM_ALL "${_src}")
  target_link_libraries(layerprobe_${_id} PRIVATE ${_lib})
  add_test(NAME layering_${_id}
           COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target layerprobe_${_id})
  string(REPLACE "." "\\." _pattern "${_header}")
  # GCC: "<header>: No such file or directory"; Clang: "'<header>' file not found".
  set_tests_properties(layering_${_id} PROPERTIES
    PASS_REGULAR_EXPRESSION "${_pattern}: No such file or directory|'${_pattern}' file not found"
    # One build at a time in the build folder.
    RESOURCE_LOCK hdr_build_folder
    TIMEOUT 600)
endforeach()

add_test(NAME layering_globals
         COMMAND "${CMAKE_COMMAND}" -DHDR_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P "${CMAKE_SOURCE_DIR}/cmake/HdrGlobalsCheck.cmake")
add_test(NAME layering_folders
         COMMAND "${CMAKE_COMMAND}" -DHDR_SOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P "${CMAKE_SOURCE_DIR}/cmake/HdrFolderCircleCheck.cmake")
