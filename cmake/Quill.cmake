# The program's libraries, in layers. Each room of src/ is one static library that links only
# the rooms it declares; an include of a room it does not reach fails the layer check.
#
# quill_room(NAME DIR [USES room ...] [LIBS target ...] [ALWAYS])
#   NAME   the room's name in the layer table (core, records, records/windows, ...)
#   DIR    its folder under src/ (sub-folders windows/ and qt/ are rooms of their own)
#   USES   the rooms below it that it uses
#   LIBS   outside libraries (Qt, libcurl, libsodium)
# Every room's declared uses are also written to build/layers.txt for the layer check.
set(QUILL_LAYERS_FILE ${CMAKE_BINARY_DIR}/layers.txt)
file(WRITE ${QUILL_LAYERS_FILE} "")

function(quill_target_of room out)
  string(REPLACE "/" "_" t "${room}")
  set(${out} quill_${t} PARENT_SCOPE)
endfunction()

function(quill_room room)
  cmake_parse_arguments(R "ALWAYS" "" "USES;LIBS" ${ARGN})
  quill_target_of(${room} name)
  set(dir ${CMAKE_SOURCE_DIR}/src/${room})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB hdrs CONFIGURE_DEPENDS ${dir}/*.h)
  file(APPEND ${QUILL_LAYERS_FILE} "${room}:${R_USES}\n")
  set(deps)
  foreach(u ${R_USES})
    quill_target_of(${u} t)
    list(APPEND deps ${t})
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${deps} ${R_LIBS})
  else()
    # A room with headers only (or none yet) still carries its uses to whoever links it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps} ${R_LIBS})
  endif()
endfunction()
