#pragma once

// The firmware sequence without a window: a prompter that answers from a
// script and records what it was shown, an owner that counts what it was
// asked, the real transport on the default slot (answered by the virtual
// racks), and firmware files in a scratch folder.

#include "HexTestSupport.h"
#include "firmware/FirmwareUpdate.h"
#include "link/Clock.h"
#include "virtualracks/VirtualRacks.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace seqtest
{

struct Shown
{
    std::string kind; // "question", "message", "unit", "chooser", "progress"
    std::string title;
    std::string text1;
    std::string text2;
    int unitType = -1;
};

class ScriptedPrompter final : public firmware::Prompter
{
public:
    // Questions whose first text is listed get that answer; every other one
    // gets OK / Yes.
    std::map<std::string, bool> answers;
    juce::File chosen; // what the chooser returns (empty: cancelled)
    std::function<void (const std::string& text1)> onQuestion; // runs before a question is answered
    std::vector<Shown> shown;
    std::vector<double> rowProgress; // progress values the row loop set

    bool askOkCancel (const juce::String& title, const juce::String& t1, const juce::String& t2) override
    {
        shown.push_back ({ "question", title.toStdString (), t1.toStdString (), t2.toStdString () });
        if (onQuestion)
            onQuestion (t1.toStdString ());
        return answer (t1);
    }
    void tell (const juce::String& title, const juce::String& t1, const juce::String& t2) override
    {
        shown.push_back ({ "message", title.toStdString (), t1.toStdString (), t2.toStdString () });
    }
    bool askUnit (const juce::String& title, const juce::String& t1, const juce::String& t2,
                  units::UnitType type) override
    {
        shown.push_back ({ "unit", title.toStdString (), t1.toStdString (), t2.toStdString (), units::code (type) });
        return answer (t1);
    }
    juce::File chooseFile (const juce::String& title, const juce::File& folder, const juce::String& pattern) override
    {
        shown.push_back (
            { "chooser", title.toStdString (), folder.getFullPathName ().toStdString (), pattern.toStdString () });
        return chosen;
    }
    // The work runs on a thread of its own, as in the progress window.
    void runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work) override
    {
        shown.push_back ({ "progress", title.toStdString (), {}, {} });
        Sink sink;
        std::thread worker ([&] { work (sink); });
        worker.join ();
        if (title == "Updating Firmware")
            rowProgress = sink.values;
    }

    // Everything shown except the progress windows, as "kind|title|text1|text2".
    std::vector<std::string> dialogs () const
    {
        std::vector<std::string> d;
        for (const auto& s : shown)
            if (s.kind != "progress")
                d.push_back (s.kind + "|" + s.title + "|" + s.text1 + "|" + s.text2);
        return d;
    }
    std::vector<std::string> bars () const
    {
        std::vector<std::string> b;
        for (const auto& s : shown)
            if (s.kind == "progress")
                b.push_back (s.title);
        return b;
    }
    // First texts of the messages and questions, in order.
    std::vector<std::string> texts () const
    {
        std::vector<std::string> t;
        for (const auto& s : shown)
            if (s.kind != "progress" && s.kind != "chooser")
                t.push_back (s.text1);
        return t;
    }

private:
    struct Sink final : firmware::Progress
    {
        std::vector<double> values;
        void setProgress (double f) override { values.push_back (f); }
        bool stopRequested () override { return false; }
    };

    bool answer (const juce::String& text1) const
    {
        auto it = answers.find (text1.toStdString ());
        return it == answers.end () ? true : it->second;
    }
};

struct CountingOwner final : firmware::UpdateOwner
{
    int timersStopped = 0;
    int readersStopped = 0;
    int racksForgotten = 0;
    int racksRescanned = 0;
    void stopScanAndEditorTimers () override { ++timersStopped; }
    void stopAndDeleteReaders () override { ++readersStopped; }
    void forgetRacks () override { ++racksForgotten; }
    void rescanRacks () override { ++racksRescanned; }
};

// A scratch folder for firmware files, removed afterwards.
struct FirmwareFolder
{
    FirmwareFolder ()
    {
        root = juce::File::createTempFile ("orvane-fw");
        root.createDirectory ();
    }
    ~FirmwareFolder () { root.deleteRecursively (); }

    juce::File write (const juce::String& relativePath, const std::string& text) const
    {
        auto f = root.getChildFile (relativePath);
        f.getParentDirectory ().createDirectory ();
        f.replaceWithText (juce::String (text), false, false, nullptr);
        return f;
    }
    juce::File root;
};

// The flash a rack should hold after an update from `text`: its old content,
// the erased blocks, then every data byte the file puts at 0x1100 or above
// (parsed by the test's own reader).
inline vrack::Flash expectedFlash (const std::string& text)
{
    const auto rows = hextest::flashedRows (text);
    auto flash = vrack::factoryFlash ();
    int lowest = 0xFFFF, highest = 0;
    for (const auto& r : rows)
    {
        lowest = std::min (lowest, r.address);
        highest = std::max (highest, r.address);
    }
    // 64-byte blocks from the lowest row to 16 bytes past the highest row.
    const int blocks = (highest - lowest + 16) / 64 + 1;
    for (int a = lowest; a < lowest + 64 * blocks && a < 0x10000; ++a)
        flash[(size_t)a] = 0xFF;
    for (const auto& r : rows)
        for (size_t i = 0; i < r.data.size (); ++i)
            flash[(size_t)r.address + i] &= r.data[i];
    return flash;
}

// The command byte of every report the rack received.
inline std::vector<int> commands (const vrack::Rack& rack)
{
    std::vector<int> c;
    for (const auto& b : rack.receivedBytes ())
        c.push_back (b.size () > 1 ? b[1] : -1);
    return c;
}

inline int countOf (const std::vector<int>& v, int value) { return (int)std::count (v.begin (), v.end (), value); }

} // namespace seqtest
