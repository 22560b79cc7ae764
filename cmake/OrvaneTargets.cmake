# Shared helpers for the project's own targets.

# A switch over an enumeration without a default must name every value: a
# unit type added to units::UnitType fails the build at each switch that has
# no case for it, instead of running on a default.
add_library(orvane_warnings INTERFACE)
target_compile_options(orvane_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter -Werror=switch)

# ---- The precompiled framework header ------------------------------------------
# The framework's headers are most of what a translation unit of ours parses.
# They are precompiled once, in orvane_pch, and every project target that
# includes the framework reuses that one header: the libraries from platform/
# and controls/ up, the application, the tools and the benchmarks. The tests
# reuse orvane_test_pch instead, the same header with GoogleTest after it.
# units/ and link/ do not: they know nothing of the GUI, and a forced GUI
# header would let them use it unnoticed.
#
# A precompiled header is only taken when the compiler's code-generation
# options match, so every user compiles position-independent code (-fPIC, as
# the static libraries always did); CMake adds -Winvalid-pch, which turns a
# header that is not taken into a warning.
option(ORVANE_PCH "Precompile the framework header once for every project target" ON)

set(_orvane_pch_dir ${CMAKE_BINARY_DIR}/pch)
file(CONFIGURE OUTPUT ${_orvane_pch_dir}/framework.cpp
     CONTENT "// Builds the precompiled framework header; no code of its own.\n")
file(CONFIGURE OUTPUT ${_orvane_pch_dir}/tests.cpp
     CONTENT "// Builds the tests' precompiled header; no code of its own.\n")

if(ORVANE_PCH)
  add_library(orvane_pch STATIC ${_orvane_pch_dir}/framework.cpp)
  target_link_libraries(orvane_pch PRIVATE orvane_juce_settings orvane_warnings)
  target_compile_options(orvane_pch PRIVATE -fPIC)
  target_precompile_headers(orvane_pch PRIVATE <juce_gui_basics/juce_gui_basics.h>)
endif()

# orvane_use_pch(<target> [TESTS]): the target reuses the precompiled header
# (the tests' one with TESTS). Nothing when ORVANE_PCH is off.
function(orvane_use_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT ORVANE_PCH)
    return()
  endif()
  target_compile_options(${target} PRIVATE -fPIC)
  if(ARG_TESTS)
    target_precompile_headers(${target} REUSE_FROM orvane_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM orvane_pch)
  endif()
endfunction()

# orvane_folder_library(<target> [DEPS ...] [EXCLUDE file.cpp ...] [NO_PCH])
# Builds every .cpp in the calling folder into one static library. The
# repository root is on the include path, so headers are included as
# "units/CTosk.h", "link/PacketReader.h" and so on.
function(orvane_folder_library target)
  cmake_parse_arguments(ARG "NO_PCH" "" "DEPS;SOURCES;EXCLUDE" ${ARGN})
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
    if(NOT ARG_NO_PCH)
      orvane_use_pch(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE orvane_juce ${ARG_DEPS})
  endif()
endfunction()

# orvane_include_rule(<target> FILES <glob>... [ALLOW <prefix>...]
#                     [DENY <prefix>...] [JUCE <module>... | NONE])
# Checks, before <target> builds and again whenever one of the files
# changes, that the files matched by the globs (repository paths) include
# only what their folder may use: project headers under an ALLOW prefix (all
# when none is given) and under no DENY prefix, and only the framework
# modules listed (any when JUCE is not given). The build fails otherwise.
function(orvane_include_rule target)
  cmake_parse_arguments(ARG "" "" "FILES;ALLOW;DENY;JUCE" ${ARGN})
  set(_files "")
  foreach(_glob ${ARG_FILES})
    file(GLOB _found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${_glob})
    list(APPEND _files ${_found})
  endforeach()
  if(NOT ARG_JUCE)
    set(ARG_JUCE ANY)
  endif()
  list(TRANSFORM _files PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE _paths)
  set(_rule ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.cmake)
  file(CONFIGURE OUTPUT ${_rule} CONTENT
    "set(FILES \"${_files}\")\nset(ALLOW \"${ARG_ALLOW}\")\nset(DENY \"${ARG_DENY}\")\nset(JUCE \"${ARG_JUCE}\")\n")
  set(_stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DRULE=${_rule} -DSTAMP=${_stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    DEPENDS ${_paths} ${_rule} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking what ${target} includes"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${_stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
