# quill_library(NAME DIR): a static library of every .cpp directly in DIR.
# Nothing is made when DIR has no sources yet, so a room can start empty.
function(quill_library name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  # windows/ and qt/ sub-folders are libraries of their own
  list(FILTER srcs EXCLUDE REGEX "/(windows|qt)/")
  list(FILTER hdrs EXCLUDE REGEX "/(windows|qt)/")
  if(dir MATCHES "/(windows|qt)$")
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    file(GLOB_RECURSE hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  endif()
  if(srcs)
    add_library(${name} STATIC ${srcs} ${hdrs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  elseif(ARGV2 STREQUAL "ALWAYS")
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

# The subsystems call each other freely; link their static libraries as one
# group so the order of the libraries does not matter.
function(quill_link_group target)
  set(all ${QUILL_WINDOW_LIBS} ${QUILL_CORE_LIBS})
  if(all)
    list(JOIN all "," joined)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
endfunction()
