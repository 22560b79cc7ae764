// Start-up of the preloaded library (runs while the library loads, before the
// C++ streams exist: only stdio is used here and in what it calls): the rack set, the log file and the
// control file come from the library's own environment variables. Built only
// into orvane_vrack_preload; the application itself reads no environment.

#include "virtualracks/VirtualRacks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

const char* variable (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr && *v != 0 ? v : nullptr;
}

// Programs this process starts (a file opener, a shell) must not attach to the
// same racks, truncate the log or take commands from the control file: the
// library takes itself and its variables out of the environment they inherit.
void forgetEnvironment ()
{
    unsetenv ("VRACK_CONFIG");
    unsetenv ("VRACK_LOG");
    unsetenv ("VRACK_CONTROL");
    const char* preload = std::getenv ("LD_PRELOAD");
    if (preload == nullptr)
        return;
    std::string kept, entry;
    const std::string list = std::string (preload) + " ";
    for (char c : list)
    {
        if (c != ' ' && c != ':')
        {
            entry += c;
            continue;
        }
        if (!entry.empty () && entry.find ("orvane_vrack_preload") == std::string::npos)
            kept += (kept.empty () ? "" : " ") + entry;
        entry.clear ();
    }
    if (kept.empty ())
        unsetenv ("LD_PRELOAD");
    else
        setenv ("LD_PRELOAD", kept.c_str (), 1);
}

__attribute__ ((constructor)) void startVirtualRacks ()
{
    const char* config = variable ("VRACK_CONFIG");
    if (config == nullptr)
        std::fprintf (stderr, "vrack: VRACK_CONFIG is not set: no virtual racks are attached\n");
    else
    {
        std::string error;
        if (vrack::loadRackSetFile (config, error))
            std::fprintf (stderr, "vrack: %zu virtual racks from %s\n", vrack::racks ().size (), config);
        else
            std::fprintf (stderr, "vrack: %s: no virtual racks are attached\n", error.c_str ());
    }
    if (const char* log = variable ("VRACK_LOG"))
        vrack::setLogFile (log);
    if (const char* control = variable ("VRACK_CONTROL"))
        vrack::setControlFile (control);
    forgetEnvironment ();
}

} // namespace
