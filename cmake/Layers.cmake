# The program is built in layers: the text model, the code pages, the files,
# the printer, the platform's stand-ins, the editor, then the subsystems and
# the shell. Each layer may include only its own headers and those of the
# layers below it.
#
# Every layer gets an include root of its own under the build folder, holding
# links to its folders of src/ and nothing else. A target sees the roots of
# the layers it links, so an include of a higher layer's header ("search/..."
# from the platform layer) fails to compile instead of passing unnoticed.

set(QUILLERY_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# quillery_layer(<target> <folder>...): the target's include root shows the
# given folders of src/.
function(quillery_layer target)
  set(root ${QUILLERY_LAYER_ROOTS}/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC RESULT failed)
      if(failed)
        message(FATAL_ERROR "cannot link ${root}/${folder}: ${failed}")
      endif()
    endif()
  endforeach()
  # Replaces whatever root the target's own file gave it.
  set_target_properties(${target} PROPERTIES
    INCLUDE_DIRECTORIES "${root}"
    INTERFACE_INCLUDE_DIRECTORIES "${root}")
endfunction()

# quillery_library(<target> <source>...): the folder of src/ named after the
# target (quillery_codepage: src/codepage/) as a static library, seen by
# what links it through its own include root. The caller adds the links.
function(quillery_library target)
  string(REGEX REPLACE "^quillery_" "" folder ${target})
  add_library(${target} STATIC ${ARGN})
  quillery_layer(${target} ${folder})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
