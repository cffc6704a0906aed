# gameplay_library(<name> DEPS ...): the static library of one gameplay folder, made of every .cpp under it
# (subfolders included), so adding a file needs no edit here.
function(gameplay_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose code is still to come
  endif()
  game_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
endfunction()

# The gameplay folders call into each other (the battle scene drives its actors and controls, which read
# the battle's static state): link each with every other one that exists. Static libraries may form
# such a cycle; the linker sees the group repeated.
function(link_gameplay_libraries)
  set(libs battle controls actors playstyles menu)
  foreach(a ${libs})
    if(TARGET ${a})
      foreach(b ${libs})
        if(TARGET ${b} AND NOT a STREQUAL b)
          target_link_libraries(${a} PUBLIC ${b})
        endif()
      endforeach()
      set_property(TARGET ${a} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
    endif()
  endforeach()
endfunction()
