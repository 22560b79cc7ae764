# Shared helpers for the project's own targets.

add_library(orvane_warnings INTERFACE)
target_compile_options(orvane_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)

# orvane_folder_library(<target> [DEPS ...] [EXCLUDE file.cpp ...])
# Builds every .cpp in the calling folder into one static library. The
# repository root is on the include path, so headers are included as
# "units/CTosk.h", "link/PacketReader.h" and so on.
function(orvane_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(_x ${ARG_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  list(APPEND _src ${ARG_SOURCES})
  if(_src)
    add_library(${target} STATIC ${_src})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC orvane_juce ${ARG_DEPS} PRIVATE orvane_warnings)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE orvane_juce ${ARG_DEPS})
  endif()
endfunction()
