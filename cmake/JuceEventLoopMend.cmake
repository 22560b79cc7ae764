# The framework's Linux event loop, mended for nested loops.
#
# The fault (JUCE 7.0.5, juce_events/native/juce_linux_Messaging.cpp):
# InternalRunLoop::dispatchPendingEvents collects the callbacks of every
# ready file descriptor (the message queue, the X connection, the program's
# own second X connection) into one member vector, callbackStorage, and then
# calls them in a loop over that vector. A callback that runs a nested loop
# (every modal dialog, the framework's runModal and its pop-up menus) enters
# dispatchPendingEvents again, which clears and refills the same vector while
# the outer loop is still walking it. When the nested loop returns, the outer
# loop calls a callback that has been freed, or one that belongs to the
# nested call: a crash right after a dialog closes, at the busiest moments.
#
# The mend: each call collects its ready callbacks into a list of its own,
# and calls one only while its descriptor is still registered with that same
# callback (one unregistered meanwhile is skipped, since its owner may be
# gone). Nothing else in the file changes.
#
# How: the module's unity source juce_events.cpp is copied unchanged into the
# build folder beside a mended copy of native/juce_linux_Messaging.cpp, so
# that its include of that file finds the mended copy first; every other
# include resolves in the module's own folder. The configure step fails when
# the system's file is not byte for byte the one this mends (another
# framework version): the mend must then be looked at again, not applied
# blindly.

set(_orvane_messaging_sha256 c67ff5109c2c2dc64a42f87aedea6312b46972ab8959d58605517923b8e9a710)

set(_orvane_dispatch_before [==[
    bool dispatchPendingEvents()
    {
        callbackStorage.clear();
        getFunctionsToCallThisTime (callbackStorage);

        // CriticalSection should be available during the callback
        for (auto& fn : callbackStorage)
            (*fn)();

        return ! callbackStorage.empty();
    }
]==])

set(_orvane_dispatch_after [==[
    bool dispatchPendingEvents()
    {
        // Mended by Orvane's build (cmake/JuceEventLoopMend.cmake): a list
        // of this call's own, so that a callback running a nested loop, which
        // comes back here, cannot clear or refill it under this loop; and a
        // callback whose descriptor was unregistered meanwhile is skipped,
        // since its owner may be gone.
        std::vector<SharedCallback> ready;
        getFunctionsToCallThisTime (ready);

        const auto stillRegistered = [this] (const SharedCallback& fn)
        {
            const ScopedLock sl (lock);
            return std::any_of (callbacks.begin(), callbacks.end(),
                                [&] (const auto& entry) { return entry.second == fn; });
        };

        // CriticalSection should be available during the callback
        for (auto& fn : ready)
            if (stillRegistered (fn))
                (*fn)();

        return ! ready.empty();
    }
]==])

# orvane_mend_juce_event_loop(<sources variable>): replaces the module source
# juce_events.cpp in the list with the copy that includes the mended loop.
function(orvane_mend_juce_event_loop sources_var)
  set(_module ${JUCE_MODULES_DIR}/juce_events)
  set(_messaging ${_module}/native/juce_linux_Messaging.cpp)
  set(_unity ${_module}/juce_events.cpp)
  set(_out ${CMAKE_BINARY_DIR}/juce-mended/juce_events)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_messaging} ${_unity})

  if(NOT EXISTS ${_messaging})
    message(FATAL_ERROR "JUCE event loop mend: ${_messaging} is missing")
  endif()
  file(SHA256 ${_messaging} _sha256)
  if(NOT _sha256 STREQUAL _orvane_messaging_sha256)
    message(FATAL_ERROR
      "JUCE event loop mend: ${_messaging} is not the file this build mends (JUCE 7.0.5 as Debian ships it);"
      " its SHA-256 is ${_sha256}, expected ${_orvane_messaging_sha256}. Check whether this framework version still"
      " reuses one vector across nested dispatches, then update or drop cmake/JuceEventLoopMend.cmake.")
  endif()

  file(READ ${_messaging} _text)
  string(REPLACE "${_orvane_dispatch_before}" "${_orvane_dispatch_after}" _mended "${_text}")
  if(_mended STREQUAL _text)
    message(FATAL_ERROR "JUCE event loop mend: dispatchPendingEvents not found as expected in ${_messaging}")
  endif()

  file(READ ${_unity} _unity_text)
  string(FIND "${_unity_text}" "#include \"native/juce_linux_Messaging.cpp\"" _at)
  if(_at EQUAL -1)
    message(FATAL_ERROR "JUCE event loop mend: ${_unity} does not include native/juce_linux_Messaging.cpp")
  endif()

  # Copied only when the text changes, so a configure run rebuilds nothing.
  file(MAKE_DIRECTORY ${_out}/native)
  file(WRITE ${_out}/juce_linux_Messaging.cpp.new "${_mended}")
  file(COPY_FILE ${_out}/juce_linux_Messaging.cpp.new ${_out}/native/juce_linux_Messaging.cpp ONLY_IF_DIFFERENT)
  file(COPY_FILE ${_unity} ${_out}/juce_events.cpp ONLY_IF_DIFFERENT)
  set_source_files_properties(${_out}/juce_events.cpp PROPERTIES INCLUDE_DIRECTORIES ${_module})

  set(_sources ${${sources_var}})
  list(FIND _sources ${_unity} _index)
  if(_index EQUAL -1)
    message(FATAL_ERROR "JUCE event loop mend: ${_unity} is not among the framework's sources")
  endif()
  list(REMOVE_AT _sources ${_index})
  list(INSERT _sources ${_index} ${_out}/juce_events.cpp)
  set(${sources_var} ${_sources} PARENT_SCOPE)
endfunction()
