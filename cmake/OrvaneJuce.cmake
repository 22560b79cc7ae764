# JUCE from the system, compiled once into one static library (orvane_juce)
# that the application, the tests, the benchmarks and the art generator share.
find_package(JUCE CONFIG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(ORVANE_JUCE_SYS REQUIRED IMPORTED_TARGET freetype2 libpng libjpeg zlib x11)
find_package(OpenGL REQUIRED)

add_library(orvane_juce STATIC)
target_link_libraries(orvane_juce
  PRIVATE
    juce::juce_core juce::juce_events juce::juce_data_structures juce::juce_graphics
    juce::juce_gui_basics juce::juce_gui_extra juce::juce_opengl
  PUBLIC
    PkgConfig::ORVANE_JUCE_SYS OpenGL::GL ${CMAKE_DL_LIBS} pthread rt)
target_compile_definitions(orvane_juce
  PUBLIC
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
  INTERFACE
    $<TARGET_PROPERTY:orvane_juce,COMPILE_DEFINITIONS>)
target_include_directories(orvane_juce
  INTERFACE $<TARGET_PROPERTY:orvane_juce,INCLUDE_DIRECTORIES>)
# JUCE's own sources are not ours to keep warning-free.
target_compile_options(orvane_juce PRIVATE -w)
set_target_properties(orvane_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
