# The layers of a program's libraries, for the include check (tools/layercheck).
#
# kv_layer_order(<program> <layer>...)     the program's layers, lowest first
# kv_layer(<layer> <target>)               the target's sources and headers belong to that
#                                          layer of the program whose folder holds them
# kv_write_layer_manifest(<file>)          at the end of the top CMakeLists.txt
function(kv_layer_order program)
  string(REPLACE ";" " " layers "${ARGN}")
  set_property(GLOBAL APPEND PROPERTY KV_LAYER_LINES "order\t${program}\t${layers}")
endfunction()

function(kv_layer layer target)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  file(RELATIVE_PATH program_dir ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" program "${program_dir}")
  foreach(source ${sources})
    if(source MATCHES "\\.(cpp|c|h)$")
      if(NOT IS_ABSOLUTE ${source})
        set(source ${dir}/${source})
      endif()
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
      set_property(GLOBAL APPEND PROPERTY KV_LAYER_LINES "file\t${program}\t${layer}\t${target}\t${source}")
    endif()
  endforeach()
endfunction()

function(kv_write_layer_manifest file)
  get_property(lines GLOBAL PROPERTY KV_LAYER_LINES)
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()
