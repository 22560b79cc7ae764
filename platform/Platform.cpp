#include "platform/Platform.h"

#include <unistd.h>

#ifndef ORVANE_SUPPORT_DIR
#define ORVANE_SUPPORT_DIR "/usr/local/share/OrvaneSupport"
#endif

namespace orvane::platform
{
juce::PropertiesFile::Options settingsOptions ()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Orvane";
    options.filenameSuffix = ".settings";
    // An absolute folder name takes the place of the library subfolder.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile ("Orvane")
                             .getFullPathName ();
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.processLock = nullptr;
    return options;
}

juce::File supportFolder () { return juce::File (ORVANE_SUPPORT_DIR); }

juce::File userManualFile () { return supportFolder ().getChildFile ("Orvane User Manual.pdf"); }

juce::File findInPath (const juce::String& program)
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin:/bin");
    for (const auto& folder : juce::StringArray::fromTokens (path, ":", {}))
    {
        if (folder.isEmpty ())
            continue;
        const auto candidate = juce::File::getCurrentWorkingDirectory ().getChildFile (folder).getChildFile (program);
        if (candidate.existsAsFile () && access (candidate.getFullPathName ().toRawUTF8 (), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool openWithDesktop (const juce::File& document)
{
    // Finished xdg-open processes are reaped on the next call; one that is
    // still running is kept until then.
    static std::vector<std::unique_ptr<juce::ChildProcess>> running;
    running.erase (std::remove_if (running.begin (), running.end (),
                                   [] (const std::unique_ptr<juce::ChildProcess>& p) { return !p->isRunning (); }),
                   running.end ());

    // A missing xdg-open would only be noticed by the child after the fork;
    // look for it first so the caller can say that nothing opened.
    if (findInPath ("xdg-open") == juce::File ())
        return false;

    auto process = std::make_unique<juce::ChildProcess> ();
    if (!process->start (juce::StringArray { "xdg-open", document.getFullPathName () }, 0))
        return false;
    running.push_back (std::move (process));
    return true;
}

DrawingBufferKeeper::DrawingBufferKeeper (juce::Component& windowToKeep)
    : window (windowToKeep)
{
    startTimer (periodMs);
}

DrawingBufferKeeper::~DrawingBufferKeeper () { stopTimer (); }

void DrawingBufferKeeper::timerCallback ()
{
    if (auto* peer = window.getPeer ())
        peer->repaint ({ 0, 0, 1, 1 });
}

double refreshRateFor (std::optional<double> reportedHz)
{
    // Below 1 Hz is no rate at all: the framework rounds it to 0.
    return reportedHz.has_value () && *reportedHz >= 1.0 ? *reportedHz : assumedRefreshRateHz;
}

void fillInUnknownRefreshRates ()
{
    // The framework hands the display list out read-only but owns it as a
    // plain object, rebuilt only when the screens or the scale change.
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance ().getDisplays ());
    for (auto& display : displays.displays)
        display.verticalFrequencyHz = refreshRateFor (display.verticalFrequencyHz);
}
} // namespace orvane::platform
