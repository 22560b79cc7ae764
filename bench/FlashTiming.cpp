// How long a firmware update of n rows takes, with the real waits, against a
// virtual rack, compared with the least the protocol allows: 4 s for the rack
// to restart in its update mode, 0.1 s to connect, 4 s for the erase, 0.1 s
// before the rows, 0.1 s per row (two 50 ms pauses), 0.3 s before the finish
// and 0.5 s after it: 8.2 s + 0.1 s x n + 0.8 s.
//
//   orvane_flash_timing [--window] [n ...]     (default n: 10 100 300)
//
// Timed from the moment the rack receives the update-mode request to the
// return of the sequence. With --window the progress windows are the real
// ones (run it under a display, e.g. xvfb-run); without, the work runs on a
// plain thread.

#include "firmware/FirmwareUpdate.h"
#include "firmware/ProgressBar.h"
#include "platform/Platform.h"
#include "virtualracks/VirtualRacks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <juce_gui_basics/juce_gui_basics.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

std::string hexFile (int rows)
{
    auto hex2 = [] (int v)
    {
        char t[4];
        std::snprintf (t, sizeof t, "%02X", v & 0xFF);
        return std::string (t);
    };
    std::string text;
    for (int k = 0; k < rows; ++k)
    {
        const int address = 0x1100 + 16 * k;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = ":10" + hex2 (address >> 8) + hex2 (address) + "00";
        for (int i = 0; i < 16; ++i)
        {
            const int b = (k * 31 + i * 7 + 1) & 0xFF;
            line += hex2 (b);
            sum += b;
        }
        text += line + hex2 (-sum) + "\r\n";
    }
    return text + ":00000001FF\r\n";
}

class Answers final : public firmware::Prompter, public firmware::UpdateOwner
{
public:
    explicit Answers (bool realWindow)
        : window (realWindow)
    {
    }
    juce::File file;

    bool askOkCancel (const juce::String&, const juce::String&, const juce::String&) override { return true; }
    void tell (const juce::String&, const juce::String& text1, const juce::String&) override { messages.add (text1); }
    bool askUnit (const juce::String&, const juce::String&, const juce::String&, units::UnitType) override
    {
        return true;
    }
    juce::File chooseFile (const juce::String&, const juce::File&, const juce::String&) override { return file; }
    void runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work) override
    {
        if (window)
        {
            VorlProgressBar bar (title, work);
            bar.runModal ();
            return;
        }
        struct Sink final : firmware::Progress
        {
            void setProgress (double) override { }
            bool stopRequested () override { return false; }
        } sink;
        std::thread worker ([&] { work (sink); });
        worker.join ();
    }
    void stopScanAndEditorTimers () override { }
    void stopAndDeleteReaders () override { }
    void forgetRacks () override { }
    void rescanRacks () override { }

    juce::StringArray messages;

private:
    bool window;
};

} // namespace

int main (int argc, char** argv)
{
    bool window = false;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
    {
        if (std::string (argv[i]) == "--window")
            window = true;
        else
            sizes.push_back (std::atoi (argv[i]));
    }
    if (sizes.empty ())
        sizes = { 10, 100, 300 };

    if (window)
        orvane::platform::ensureWindowManagerAtoms ();
    juce::ScopedJuceInitialiser_GUI gui;
    if (window)
    {
        // The application's windows are up long before an update: open one
        // progress window first, so the framework's first-window set-up is
        // not counted.
        VorlProgressBar warmUp ("Warm-up", [] (firmware::Progress&) {});
        warmUp.runModal ();
    }
    const auto folder = juce::File::createTempFile ("orvane-flash-timing");
    folder.createDirectory ();

    std::printf ("%-6s %10s %10s %8s  %s\n", "rows", "minimum s", "measured s", "ratio",
                 window ? "(windows)" : "(thread)");
    int failures = 0;
    for (int rows : sizes)
    {
        vrack::reset ();
        auto rack = vrack::addRack ({ vrack::UnitType::Tosk });
        Answers answers (window);
        answers.file = folder.getChildFile ("down_Tosk_3.hex");
        answers.file.replaceWithText (hexFile (rows), false, false, nullptr);

        firmware::HidTransport transport;
        firmware::FirmwareUpdate update (transport, answers, answers, folder);
        const auto outcome = update.handleFirmwareUpdate ();
        const auto end = std::chrono::steady_clock::now ();

        const auto received = rack.received ();
        const bool ok = outcome == firmware::FirmwareUpdate::Outcome::updated && !received.empty ()
            && rack.firmware ().rowsWritten == rows && rack.firmware ().finishes == 1;
        const double minimum = 8.2 + 0.1 * rows + 0.8;
        const double measured = ok ? std::chrono::duration<double> (end - received.front ().time).count () : 0.0;
        std::printf ("%-6d %10.3f %10.3f %8.4f  %s\n", rows, minimum, measured, measured / minimum,
                     ok ? "" : "UPDATE FAILED");
        failures += ok ? 0 : 1;
    }
    vrack::reset ();
    folder.deleteRecursively ();
    return failures == 0 ? 0 : 1;
}
