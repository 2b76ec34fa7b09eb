# Icons and cursors compiled into the GUI library (resource "hdrpictures"):
#   :/icons/silk/index.theme        the icon theme "silk"
#   :/icons/silk/16x16/<name>.png   the famfamfam-silk icons listed in
#                                   resources/icons/silk-icons.txt, taken from
#                                   the system's set, and the program's own
#                                   icons of resources/icons/16x16/
#   :/cursor/<name>.png             the cursors of resources/cursors/
#   :/images/<name>.png             the pictures of resources/images/ and
#                                   the benchmark window's pictures, drawn
#                                   at build time by hdrdrawartwork --benchmark
# The silk pictures are not kept in the source tree: configuring copies them
# from HDR_SILK_DIR (Debian package famfamfam-silk) into the build folder.
set(HDR_SILK_DIR "/usr/share/icons/silk/16x16" CACHE PATH "The famfamfam-silk icons, 16 x 16 PNG")

function(hdr_add_pictures target)
  if(NOT TARGET ${target})
    return()
  endif()
  set(res "${CMAKE_SOURCE_DIR}/resources")
  set(out "${CMAKE_BINARY_DIR}/pictures")
  set(files "")

  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${res}/icons/silk-icons.txt")
  file(STRINGS "${res}/icons/silk-icons.txt" silk REGEX "^[^#]")
  foreach(name ${silk})
    string(STRIP "${name}" name)
    if(name STREQUAL "")
      continue()
    endif()
    # "name" or "name ThemeName": the silk picture under its own or the program's name.
    string(REGEX REPLACE "[ \t]+" ";" parts "${name}")
    list(GET parts 0 name)
    list(LENGTH parts nparts)
    set(as "${name}")
    if(nparts GREATER 1)
      list(GET parts 1 as)
    endif()
    if(NOT EXISTS "${HDR_SILK_DIR}/${name}.png")
      message(FATAL_ERROR "Silk icon '${name}' not found in ${HDR_SILK_DIR} (install famfamfam-silk: scripts/setup)")
    endif()
    configure_file("${HDR_SILK_DIR}/${name}.png" "${out}/icons/silk/16x16/${as}.png" COPYONLY)
    list(APPEND files "${out}/icons/silk/16x16/${as}.png")
  endforeach()

  file(GLOB own CONFIGURE_DEPENDS "${res}/icons/16x16/*.png")
  foreach(f ${own})
    get_filename_component(n "${f}" NAME)
    configure_file("${f}" "${out}/icons/silk/16x16/${n}" COPYONLY)
    list(APPEND files "${out}/icons/silk/16x16/${n}")
  endforeach()
  configure_file("${res}/icons/index.theme" "${out}/icons/silk/index.theme" COPYONLY)
  list(APPEND files "${out}/icons/silk/index.theme")

  file(GLOB cursors CONFIGURE_DEPENDS "${res}/cursors/*.png")
  foreach(f ${cursors})
    get_filename_component(n "${f}" NAME)
    configure_file("${f}" "${out}/cursor/${n}" COPYONLY)
    list(APPEND files "${out}/cursor/${n}")
  endforeach()

  file(GLOB images CONFIGURE_DEPENDS "${res}/images/*.png")
  foreach(f ${images})
    get_filename_component(n "${f}" NAME)
    configure_file("${f}" "${out}/images/${n}" COPYONLY)
    list(APPEND files "${out}/images/${n}")
  endforeach()

  set(bench "")
  foreach(n Benchmark1 Tacho Star100 Star075 Star050 Star025 Star000)
    list(APPEND bench "${out}/images/${n}.png")
  endforeach()
  add_custom_command(OUTPUT ${bench}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=${HDR_TOOL_ASAN_OPTIONS} TSAN_OPTIONS=report_bugs=0
            $<TARGET_FILE:hdrdrawartwork> --benchmark "${out}/images"
    DEPENDS hdrdrawartwork
    COMMENT "Drawing the benchmark pictures"
    VERBATIM)
  list(APPEND files ${bench})

  qt_add_resources(${target} hdrpictures PREFIX "/" BASE "${out}" FILES ${files})
endfunction()
