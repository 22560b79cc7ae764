// Start-up of the preloaded library (runs while the library loads, before the
// C++ streams exist: only stdio is used here and in what it calls): the rack set, the log file and the
// control file come from the library's own environment variables. Built only
// into orvane_vrack_preload; the application itself reads no environment.

#include "virtualracks/VirtualRacks.h"

#include <cstdio>
#include <cstdlib>

namespace
{

const char* variable (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr && *v != 0 ? v : nullptr;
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
}

} // namespace
