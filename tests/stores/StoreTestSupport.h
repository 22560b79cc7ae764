#pragma once

// A main component on a fresh set of virtual racks, inside a main window (so
// the title can be read), with a responder that answers every dialog; and
// readable views of what the racks received.

#include "app/ScanTestSupport.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "stores/OrvaneMenu.h"
#include "stores/UnitsAndSnapshots.h"
#include "units/Outboard.h"

#include <string>
#include <vector>

namespace storetest
{

/** Each packet a rack received as "CC AA BB": command, bytes 3 and 4 in hex. */
inline std::vector<std::string> exchanges (const vrack::Rack& rack)
{
    std::vector<std::string> out;
    for (const auto& bytes : rack.receivedBytes ())
    {
        char text[16];
        std::snprintf (text, sizeof text, "%02X %02X %02X", bytes.size () > 1 ? bytes[1] : 0,
                       bytes.size () > 3 ? bytes[3] : 0, bytes.size () > 4 ? bytes[4] : 0);
        out.push_back (text);
    }
    return out;
}

using Lines = std::vector<std::string>;

struct StoreBench : scantest::ScanBench
{
    explicit StoreBench (shelltest::ModalResponder::Answer answer = shelltest::ModalResponder::Answer::ok)
        : scantest::ScanBench (answer)
    {
        folder.createDirectory ();
        window.setContentNonOwned (&o, true);
    }

    ~StoreBench ()
    {
        window.clearContentComponent ();
        folder.deleteRecursively ();
    }

    /** Scans, then forgets what the racks received so far. */
    void scanAndClear ()
    {
        scan ();
        for (auto& rack : vrack::racks ())
            rack.clearReceived ();
    }

    juce::String title () const { return window.getName (); }

    /** Saves the store to a file in the folder, as the Save chooser's OK does. */
    void saveTo (const juce::String& name) { o.handleSaveChoice (file (name)); }

    /** The five unit lists. */
    std::vector<juce::ComboBox*> unitLists () const
    {
        return { &o.drovEditor ()->unitCombo (), &o.toskEditor ()->unitCombo (), &o.piloEditor ()->unitCombo (),
                 &o.mavnEditor ()->unitCombo (), &o.zundEditor ()->unitCombo () };
    }

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    /** The stored models as "<model>:<name>:<Master>". */
    Lines stored () const
    {
        Lines out;
        for (const auto& m : o.storeUnits ())
            out.push_back (m->model.toStdString () + ":" + m->name.toStdString () + ":" + std::to_string (m->Master));
        return out;
    }

    /** The entries of one unit list as "id=text". */
    static Lines entries (const juce::ComboBox& list)
    {
        Lines out;
        for (int i = 0; i < list.getNumItems (); ++i)
            out.push_back (std::to_string (list.getItemId (i)) + "=" + list.getItemText (i).toStdString ());
        return out;
    }

    juce::File folder = juce::File::createTempFile ("orvane-stores");
    juce::DocumentWindow window { "Orvane", juce::Colours::black, 0 };
};

} // namespace storetest
