# JUCE from the system, compiled once into two static libraries that the
# application, the tests, the benchmarks and the tools share:
#   orvane_juce_graphics  juce_core, juce_events, juce_data_structures and
#                         juce_graphics: all the art generator needs, so it
#                         can draw the pictures while the rest still builds;
#   orvane_juce           juce_gui_basics, juce_gui_extra and juce_opengl on
#                         top of it: what every other program links.
# Both are compiled with the same definitions (every module of the set
# available), so each module is built once and the same way for everyone.
find_package(JUCE CONFIG REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/JuceEventLoopMend.cmake)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_JUCE_SYS REQUIRED IMPORTED_TARGET freetype2 libpng libjpeg zlib x11)
find_package(OpenGL REQUIRED)

set(_orvane_juce_modules juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_gui_extra
                         juce_opengl)

# What every translation unit that includes a framework header is compiled
# with: the framework's own settings and the module set above.
add_library(orvane_juce_settings INTERFACE)
target_include_directories(orvane_juce_settings INTERFACE ${JUCE_MODULES_DIR})
target_compile_definitions(orvane_juce_settings
  INTERFACE
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_STANDALONE_APPLICATION=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_XRANDR=1
    JUCE_USE_XINERAMA=0
    JUCE_USE_XCURSOR=0
    JUCE_USE_XSHM=1
    JUCE_USE_XRENDER=0
    JUCE_DONT_DECLARE_PROJECTINFO=1
    LINUX=1
    $<IF:$<CONFIG:Debug>,DEBUG=1;_DEBUG=1,NDEBUG=1;_NDEBUG=1>)
foreach(_module ${_orvane_juce_modules})
  target_compile_definitions(orvane_juce_settings INTERFACE JUCE_MODULE_AVAILABLE_${_module}=1)
endforeach()
target_link_libraries(orvane_juce_settings INTERFACE PkgConfig::ORVANE_JUCE_SYS)

# orvane_juce_library(<target> <module> ...): the modules' own sources as one
# static library. The modules' CMake targets are not linked: they would bring
# the sources of every module they depend on along.
function(orvane_juce_library target)
  set(_src "")
  foreach(_module ${ARGN})
    get_target_property(_module_src juce::${_module} INTERFACE_JUCE_MODULE_SOURCES)
    list(APPEND _src ${_module_src})
  endforeach()
  # The event loop that every modal loop runs through, mended for nested
  # loops (JuceEventLoopMend.cmake says why and how).
  if(juce_events IN_LIST ARGN)
    orvane_mend_juce_event_loop(_src)
  endif()
  add_library(${target} STATIC ${_src})
  target_link_libraries(${target} PUBLIC orvane_juce_settings)
  # JUCE's own sources are not ours to keep warning-free. They are not ours
  # to step through either: line tables only (-g1) keep backtraces and
  # breakpoints by line into the framework at a quarter less compile time
  # (its modules are the longest compiles of the build).
  target_compile_options(${target} PRIVATE -w "$<$<NOT:$<CONFIG:Debug>>:-g1>")
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

orvane_juce_library(orvane_juce_graphics juce_core juce_events juce_data_structures juce_graphics)
target_link_libraries(orvane_juce_graphics PUBLIC ${CMAKE_DL_LIBS} pthread rt)

orvane_juce_library(orvane_juce juce_gui_basics juce_gui_extra juce_opengl)
target_link_libraries(orvane_juce PUBLIC orvane_juce_graphics OpenGL::GL)
