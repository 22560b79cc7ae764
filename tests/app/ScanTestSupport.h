#pragma once

// Helpers for the scan, rack-list and pop-up tests: a main component on a
// fresh set of virtual racks, and readable views of what the racks received.

#include "ShellTestSupport.h"
#include "controls/VorlButton.h"
#include "link/PacketReader.h"
#include "stores/StoreDocument.h"
#include "support/FastTime.h"
#include "units/UnitTypes.h"
#include "virtualracks/VirtualRacks.h"

#include <memory>
#include <string>
#include <vector>

namespace scantest
{
/** Empties the virtual rack set before and after a test. Declare it before the
    main component, so the component's readers are gone when it runs again. */
struct FreshRacks
{
    FreshRacks () { vrack::reset (); }
    ~FreshRacks () { vrack::reset (); }
};

inline vrack::RackSpec spec (vrack::UnitType type, const std::string& name, int version = 8, bool primary = true)
{
    vrack::RackSpec s;
    s.type = type;
    s.name = name;
    s.firmwareVersion = version;
    s.primary = primary;
    return s;
}

/** A packet as a rack receives it: report id 0, command, sequence, then the
    given payload bytes; zeros up to `size` (15 for most racks, 19 for a Zund). */
inline std::vector<std::uint8_t> packet (int size, std::uint8_t command, std::uint8_t sequence,
                                         std::vector<std::uint8_t> payload = {})
{
    std::vector<std::uint8_t> p ((size_t)size, 0);
    p[1] = command;
    p[2] = sequence;
    for (size_t i = 0; i < payload.size () && 3 + i < p.size (); ++i)
        p[3 + i] = payload[i];
    return p;
}

/** The command bytes of every packet a rack received, oldest first. */
inline std::vector<int> commands (const vrack::Rack& rack)
{
    std::vector<int> c;
    for (const auto& bytes : rack.receivedBytes ())
        c.push_back (bytes.size () > 1 ? bytes[1] : -1);
    return c;
}

/** Opens the pop-up menu of rack button `slot` with a pop-up click, as the
    home screen does, and finishes the menu with `item` (0: dismissed) as
    the framework's menu would. */
inline void chooseFromRackMenu (Orvane& o, int slot, int item)
{
    std::unique_ptr<juce::ModalComponentManager::Callback> menu;
    o.setRackMenuShower ([&menu] (juce::PopupMenu&, juce::Rectangle<int>,
                                  std::unique_ptr<juce::ModalComponentManager::Callback> whenDone)
                         { menu = std::move (whenDone); });
    shelltest::clickRackButton (o, slot, true);
    o.setRackMenuShower (nullptr);
    ASSERT_NE (menu, nullptr) << "no menu for slot " << slot;
    ASSERT_EQ (o.appMode (), orvane::modeRackMenu);
    menu->modalStateFinished (item);
}

/** Writes a recall store of one snapshot, `stored` (its model text that of
    its type when it has none), into `file` and loads it as the Load
    chooser's OK does: the main component pairs it with a rack and, when it
    pairs, lists it, chooses it and shows that rack's editor. */
template <typename Model> void loadStoreOf (Orvane& o, Model stored, const juce::File& file)
{
    if (stored.model.isEmpty ())
        stored.model = units::rowFor (orvane::stores::unitTypeOf (&stored))->model;
    juce::XmlElement root ("OrvaneData");
    root.addChildElement (orvane::stores::makeSnapshot (0, &stored).release ());
    juce::String error;
    ASSERT_TRUE (orvane::stores::writeStoreDocument (file, root, error)) << error;
    o.handleLoadChoice (true, file);
    ASSERT_EQ (o.storeUnits ().size (), 1u);
    // The unit lists tell the editor shown of the choice, by messages posted
    // before this one, and it sets the unit up again.
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    ASSERT_TRUE (shelltest::pumpUntil ([delivered] { return *delivered; }, 10000));
    // Every packet of the choice has gone out.
    ASSERT_TRUE (shelltest::pumpUntil (
        [&o]
        {
            for (const auto* reader : { o.currentReader (), o.zundPrimaryReader (), o.zundSecondaryReader (),
                                        o.mavnPrimaryReader (), o.mavnSecondaryReader () })
                if (reader != nullptr && reader->getQueueLength () > 0)
                    return false;
            return true;
        }));
}

/** A main component on a fresh rack set, with a responder that answers every
    dialog (with OK unless told otherwise) and records it. */
struct ScanBench
{
    shelltest::ScratchHome home;
    FreshRacks racks;
    shelltest::Shell shell;
    Orvane& o = *shell.orvane;
    shelltest::ModalResponder responder;

    explicit ScanBench (shelltest::ModalResponder::Answer answer = shelltest::ModalResponder::Answer::ok)
        : responder (answer, &o)
    {
        o.stopTimer (orvane::postScanHoldTimer);
    }

    /** Runs a scan (its pauses on the test's clock, so that each reader it
        starts has begun its loop before the scan queues the first packet, as
        the pauses give it time to in real time), then lets warningTimer show
        what was queued (unless a test stopped it to look at the pending
        warning itself). */
    void scan ()
    {
        {
            const FastTime time;
            o.handleScan ();
        }
        FastTime::settle (); // the readers it left have begun their loops
        EXPECT_TRUE (shelltest::pumpUntil (
            [this] { return o.pendingWarning ().isEmpty () || !o.isTimerRunning (orvane::warningTimer); }, 10000))
            << "the warning was never shown: " << o.pendingWarning ();
    }

    /** Texts of the dialogs titled "Warning" shown so far, in order. */
    std::vector<std::string> warnings () const
    {
        std::vector<std::string> w;
        for (const auto& d : responder.seen)
            if (d.title == "Warning")
                w.push_back (d.text1.toStdString ());
        return w;
    }

    /** "model:name:line3" of every visible rack button, slot by slot. */
    std::vector<std::string> buttons () const
    {
        std::vector<std::string> b;
        for (const auto& button : o.rackButtons ())
            if (button->isVisible ())
                b.push_back ((button->rackTitle + ":" + button->rackLine2 + ":" + button->rackLine3).toStdString ());
        return b;
    }

    /** The index of the rack-list entry of a virtual rack, or -1. */
    int indexOf (const vrack::Rack& rack) const
    {
        for (size_t i = 0; i < o.rackList ().size (); ++i)
            if (o.rackList ()[i].hidPath == juce::String (rack.path ()))
                return (int)i;
        return -1;
    }
};
} // namespace scantest
