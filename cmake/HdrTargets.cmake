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
