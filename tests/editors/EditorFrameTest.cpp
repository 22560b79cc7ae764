// What the frame does for every editor, tested once over the five (the Mavn
// and the Zund in both roles) against virtual racks: a unit without its
// reader or models neither starts nor changes the panel; every leave path
// waits for a reader that never takes its packets 11 pauses of 25 ms at
// most; a unit that says nothing never looks reset; and the big knob's
// overlay is on screen only while a run draws on it.

#include "PiloZundTestSupport.h"
#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlToskEdit.h"
#include "units/CMavn.h"
#include "units/CTosk.h"

#include <algorithm>
#include <type_traits>

namespace
{
using namespace editortest;

// ---- The five editors ----------------------------------------------------------------

/** What every editor shows of its pots: each knob's stored and live value. */
template <class Editor> std::vector<int> knobValues (Editor& e)
{
    std::vector<int> v;
    for (const auto& k : e.knobs)
    {
        v.push_back (k->storedValue);
        v.push_back (k->liveValue);
    }
    return v;
}

/** What the three single units share: the default slot and one reader. */
template <class EditorType, class ModelType, class ReaderType, class OtherType> struct SingleUnit
{
    using Editor = EditorType;
    using Model = ModelType;
    using Other = OtherType; // a model of another unit type
    static constexpr auto slot = hid::Slot::defaultSlot;
    static constexpr bool primary = true;
    static std::unique_ptr<PacketReader> reader (const juce::String& path)
    {
        return std::make_unique<ReaderType> (path, hid::getAllDevicesAvailable (), "Reader");
    }
    static std::vector<int> shown (Editor& e) { return knobValues (e); }
};

struct DrovUnit : SingleUnit<VorlDrovEdit, CDrov, ReaderDrov, CPilo>
{
    static constexpr const char* name = "Drov";
    static constexpr const char* modelText = "Drov/R";
    static constexpr auto rackType = vrack::UnitType::Drov;
    static CDrov setting ()
    {
        CDrov m;
        for (int k = 0; k < 8; ++k)
            *m.controlField (k) = (juce::uint8) (1 + k);
        m.Limitor_In = 1;
        return m;
    }
    static void turnPots (CDrov& m)
    {
        for (int k = 0; k < 8; ++k)
            *m.controlField (k) = (juce::uint8) (*m.controlField (k) + 1);
    }
};

/** Every pot of a Tosk or Pilo model seven steps on. */
template <class Model> void turnKnobFields (Model& m, int count)
{
    for (int k = 0; k < count; ++k)
        *m.knobField (k) = (juce::uint8) (*m.knobField (k) + 7);
}

struct ToskUnit : SingleUnit<VorlToskEdit, CTosk, ReaderTosk, CDrov>
{
    static constexpr const char* name = "Tosk";
    static constexpr const char* modelText = "Tosk";
    static constexpr auto rackType = vrack::UnitType::Tosk;
    static CTosk setting ()
    {
        CTosk m;
        for (int k = 0; k < 22; ++k)
            *m.knobField (k) = (juce::uint8) (60 + 6 * k);
        m.m_SwEQ = 1;
        return m;
    }
    static void turnPots (CTosk& m) { turnKnobFields (m, 22); }
};

struct PiloUnit : SingleUnit<VorlPiloEdit, CPilo, ReaderPilo, CDrov>
{
    static constexpr const char* name = "Pilo";
    static constexpr const char* modelText = "Pilo";
    static constexpr auto rackType = vrack::UnitType::Pilo;
    static CPilo setting () { return piloSetting (); }
    static void turnPots (CPilo& m) { turnKnobFields (m, 26); }
};

/** What the two pair units share: the slot of their role and the other's,
    and a pair reader of either role. */
template <class EditorType, class ModelType, class PrimaryReader, class SecondaryReader, class OtherType,
          hid::Slot primarySlot, hid::Slot secondarySlot, bool isPrimary>
struct PairUnit
{
    using Editor = EditorType;
    using Model = ModelType;
    using Other = OtherType;
    static constexpr auto slot = isPrimary ? primarySlot : secondarySlot;
    static constexpr auto otherSlot = isPrimary ? secondarySlot : primarySlot;
    static constexpr bool primary = isPrimary;
    static std::unique_ptr<PacketReader> reader (const juce::String& path, bool asPrimary = isPrimary)
    {
        const auto devices = hid::getAllDevicesAvailable ();
        if (asPrimary)
            return std::make_unique<PrimaryReader> (path, devices, "Reader");
        return std::make_unique<SecondaryReader> (path, devices, "ReaderS");
    }
};

template <bool isPrimary>
struct ZundUnit : PairUnit<VorlZundEdit, CZund, ReaderZund, ReaderZundSlave, CPilo, hid::Slot::zundPrimary,
                           hid::Slot::zundSecondary, isPrimary>
{
    static constexpr const char* name = isPrimary ? "ZundPrimary" : "ZundSecondary";
    static constexpr const char* modelText = "Zund";
    static constexpr auto rackType = vrack::UnitType::Zund;
    static CZund setting () { return zundSetting (); }
    static void turnPots (CZund& m)
    {
        for (auto& c : m.channels)
            c.Pan = (juce::uint8) (c.Pan + 7);
        m.PotMon = (juce::uint8) (m.PotMon + 7);
    }
    static std::vector<int> shown (VorlZundEdit& e) { return knobValues (e); }
};

template <bool isPrimary>
struct MavnUnit : PairUnit<VorlMavnEdit, CMavn, ReaderMavn, ReaderMavnSlave, CDrov, hid::Slot::mavnPrimary,
                           hid::Slot::mavnSecondary, isPrimary>
{
    static constexpr const char* name = isPrimary ? "MavnPrimary" : "MavnSecondary";
    static constexpr const char* modelText = "Mavn";
    static constexpr auto rackType = vrack::UnitType::Mavn;
    static CMavn setting ()
    {
        CMavn m;
        for (int k = 0; k < 16; ++k)
            m.channels[(size_t)k].Level = (juce::uint8) (20 + 11 * k);
        m.channels[2].Cut = 1;
        return m;
    }
    static void turnPots (CMavn& m)
    {
        for (auto& c : m.channels)
            c.Level = (juce::uint8) (c.Level + 7);
    }
    /** The fader bank and its lamps as the overlay draws them. */
    static std::vector<int> shown (VorlMavnEdit& e)
    {
        std::vector<int> v;
        for (int k = 0; k < 18; ++k)
        {
            v.push_back (e.overlay->faderStoredLevel[(size_t)k].load ());
            v.push_back (e.overlay->faderUnitLevel[(size_t)k].load ());
        }
        for (int i = 0; i < 17; ++i)
            v.push_back (e.overlay->indicatorFace[(size_t)i].load ());
        return v;
    }
};

enum class Missing
{
    reader,
    liveModel,
    storedModel,
    storedModelOfAnotherType,
    liveModelOfAnotherType
};

template <class Unit>
constexpr bool isPair = Unit::rackType == vrack::UnitType::Zund || Unit::rackType == vrack::UnitType::Mavn;

/** One editor with its host and its rack (and, for a pair unit, the rack
    and the pair reader of the other role, which it must leave alone). */
template <class Unit> class EditorFrame : public ::testing::Test
{
protected:
    using Editor = typename Unit::Editor;
    using Model = typename Unit::Model;

    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (rackSpec ());
        if constexpr (isPair<Unit>)
            otherRack = vrack::addRack (vrack::RackSpec (Unit::rackType, !Unit::primary));
        editor = std::make_unique<Editor> ();
        editor->host = &host;
        editor->isPrimary = Unit::primary;
        editor->handleSizeChange (orvane::sizeSmall);
        host.frame = editor.get ();
        host.modelText = Unit::modelText;
        host.live = &live;
        host.stored = &stored;
        editor->unitList->addItem (juce::String (Unit::name) + " (Desk)", 1);
        editor->unitList->setSelectedId (1, juce::dontSendNotification);
        stored = Unit::setting ();
        live = stored;
    }

    void TearDown () override
    {
        editor.reset ();
        host.dropReaders ();
        hid::changeConnection (hid::Slot::defaultSlot, false, hid::DeviceInfo (), false);
        vrack::reset ();
    }

    virtual vrack::RackSpec rackSpec () { return vrack::RackSpec (Unit::rackType, Unit::primary); }

    /** The unit's reader streaming, as the main component leaves it when the
        unit is chosen (a pair unit's readers as the scan leaves them). */
    void openReaders ()
    {
        host.slots[Unit::slot] = Unit::reader (juce::String (rack.path ()));
        if constexpr (isPair<Unit>)
            host.slots[Unit::otherSlot] = Unit::reader (juce::String (otherRack.path ()), !Unit::primary);
        for (auto& [slot, r] : host.slots)
            if (r != nullptr)
                r->startThread ();
        auto& r = *host.slots[Unit::slot];
        protocol::queueSession (r, true);
        protocol::queueStateRequest (r);
        protocol::queueStreamStart (r);
        ASSERT_TRUE (rack.waitForCommand (protocol::cmdStreamStart));
        awaitAllSent (rack);
    }

    /** A reader whose device never opened: its loop ends at once and its
        queue never drains. */
    void deadReader ()
    {
        auto r = Unit::reader ("/dev/none");
        r->startThread ();
        ASSERT_TRUE (r->waitForThreadToExit (testwait::generousMs));
        host.slots[Unit::slot] = std::move (r);
    }

    /** The editor bound to the current entry, idle, as the main component
        binds it when the unit is chosen. */
    void bind ()
    {
        host.mode = orvane::modeUnitSelected;
        editor->reset ();
    }

    void clearReceived ()
    {
        rack.clearReceived ();
        otherRack.clearReceived ();
    }

    bool nothingReceived () const { return rack.receivedBytes ().empty () && otherRack.receivedBytes ().empty (); }

    /** Takes one thing away after the unit was chosen, then checks that
        ticks (in and outside a run) change nothing the editor shows and
        that Start warns, sends nothing and leaves the editor idle. */
    void checkWithout (Missing missing)
    {
        typename Unit::Other other;
        if (missing != Missing::reader)
            openReaders ();
        bind ();
        switch (missing)
        {
            case Missing::reader:
                break;
            case Missing::liveModel:
                host.live = nullptr;
                break;
            case Missing::storedModel:
                host.stored = nullptr;
                break;
            case Missing::storedModelOfAnotherType:
                host.stored = &other;
                break;
            case Missing::liveModelOfAnotherType:
                host.live = &other;
                break;
        }
        bind ();
        // A tick that ran would show these.
        Unit::turnPots (stored);
        awaitAllSent (rack); // what choosing the unit sent
        clearReceived ();
        const auto before = Unit::shown (*editor);

        editor->handleUpdate ();
        host.mode = orvane::modeRecallRunning; // even a tick of a run
        editor->handleUpdate ();
        host.mode = orvane::modeUnitSelected;
        EXPECT_EQ (Unit::shown (*editor), before);

        editor->handleStart ();
        editor->handleUpdate ();
        ASSERT_EQ (host.warnings.size (), 1u);
        EXPECT_EQ (host.warnings[0], juce::String (Unit::modelText) + " not responding, recall not started!");
        EXPECT_NE (host.mode, orvane::modeRecallRunning);
        if constexpr (!std::is_same_v<Editor, VorlMavnEdit>) // the Mavn's timer runs outside a run too
        {
            EXPECT_FALSE (host.updatesRunning);
        }
        EXPECT_EQ (editor->startButton->getButtonText (), "Start");
        EXPECT_TRUE (editor->unitList->isEnabled ());
        if constexpr (std::is_same_v<Editor, VorlZundEdit>)
        {
            EXPECT_FALSE (editor->settingsResent);
        }
        EXPECT_EQ (Unit::shown (*editor), before);
        awaitAllSent (rack);
        EXPECT_TRUE (nothingReceived ());
    }

    /** Binds the editor to a reader that never takes its packets, starts a
        run or not, leaves by `press`, and counts the leave waits' pauses. */
    template <class Press> void checkLeave (bool running, Press press, int waits)
    {
        CountingClock clock;
        orvane::ScopedClock scoped (clock);
        deadReader ();
        bind ();
        if (running)
        {
            editor->handleStart ();
            ASSERT_EQ (editor->startButton->getButtonText (), "Stop");
            clock.pauses.clear ();
        }
        press (*editor);

        EXPECT_EQ ((int)clock.pauses.size (), 11 * waits);
        for (int p : clock.pauses)
            EXPECT_EQ (p, 25);
        EXPECT_EQ (editor->startButton->getButtonText (), "Start");
    }

    /** Waits until the reader has ended one more read on the rack: the rack
        had its chance to report, whatever it said. */
    void awaitRead ()
    {
        const auto reads = [this]
        {
            const auto calls = rack.calls ();
            return std::count_if (calls.begin (), calls.end (),
                                  [] (const vrack::HidCall& c) { return c.kind == vrack::HidCall::read; });
        };
        const auto before = reads ();
        ASSERT_TRUE (waitUntil ([&] { return reads () > before; }, "the reader never read its rack again"));
    }

    FakeHost host;
    vrack::Rack rack, otherRack;
    Model stored, live;
    std::unique_ptr<Editor> editor;
};

using Editors
    = ::testing::Types<DrovUnit, ToskUnit, PiloUnit, MavnUnit<true>, MavnUnit<false>, ZundUnit<true>, ZundUnit<false>>;

struct EditorNames
{
    template <class Unit> static std::string GetName (int) { return Unit::name; }
};

TYPED_TEST_SUITE (EditorFrame, Editors, EditorNames);

// ---- A unit the editor cannot run against ----------------------------------------------

TYPED_TEST (EditorFrame, WithoutAReaderStartWarnsSendsNothingAndTheTicksChangeNothing)
{
    this->checkWithout (Missing::reader);
}

TYPED_TEST (EditorFrame, WithoutALiveModelStartWarnsSendsNothingAndTheTicksChangeNothing)
{
    this->checkWithout (Missing::liveModel);
}

TYPED_TEST (EditorFrame, WithoutAStoredModelStartWarnsSendsNothingAndTheTicksChangeNothing)
{
    this->checkWithout (Missing::storedModel);
}

TYPED_TEST (EditorFrame, AStoredModelOfAnotherUnitIsRefusedLikeNone)
{
    this->checkWithout (Missing::storedModelOfAnotherType);
}

TYPED_TEST (EditorFrame, ALiveModelOfAnotherUnitIsRefusedLikeNone)
{
    this->checkWithout (Missing::liveModelOfAnotherType);
}

// ---- Leave waits are bounded -----------------------------------------------------------

template <class Editor> void pressStop (Editor& e) { e.buttonClicked (e.startButton.get ()); }
template <class Editor> void pressHome (Editor& e) { e.buttonClicked (e.homeButton.get ()); }
template <class Editor> void pressExit (Editor& e) { e.buttonClicked (e.exitButton.get ()); }
template <class Editor> void doneTimerFires (Editor& e) { e.timerCallback (recall::doneTimerId); }

TYPED_TEST (EditorFrame, StopWaitsAtMost11PausesOf25Ms)
{
    this->checkLeave (true, pressStop<typename TypeParam::Editor>, 1);
}

TYPED_TEST (EditorFrame, TheDoneTimerEndsTheRunWaitingAtMost11PausesOf25Ms)
{
    this->checkLeave (true, doneTimerFires<typename TypeParam::Editor>, 1);
}

TYPED_TEST (EditorFrame, HomeWhileIdleWaitsOnce)
{
    this->checkLeave (false, pressHome<typename TypeParam::Editor>, 1);
    EXPECT_EQ (this->host.goneHome, 1);
}

TYPED_TEST (EditorFrame, HomeDuringARunStopsFirstAndWaitsTwice)
{
    this->checkLeave (true, pressHome<typename TypeParam::Editor>, 2);
    EXPECT_EQ (this->host.goneHome, 1);
}

TYPED_TEST (EditorFrame, ExitWhileIdleWaitsOnce)
{
    this->checkLeave (false, pressExit<typename TypeParam::Editor>, 1);
    EXPECT_EQ (this->host.exited, 1);
}

TYPED_TEST (EditorFrame, ExitDuringARunStopsFirstAndWaitsTwice)
{
    this->checkLeave (true, pressExit<typename TypeParam::Editor>, 2);
    EXPECT_EQ (this->host.exited, 1);
}

// ---- The big knob's overlay -------------------------------------------------------------

/** The four editors with a big knob. */
template <class Unit> class BigKnobOverlay : public EditorFrame<Unit>
{
};

using BigKnobEditors = ::testing::Types<DrovUnit, ToskUnit, PiloUnit, ZundUnit<true>>;
TYPED_TEST_SUITE (BigKnobOverlay, BigKnobEditors, EditorNames);

TYPED_TEST (BigKnobOverlay, IsOnScreenOnlyWhileARunDrawsOnItWithAcceleration)
{
    // Shown, even parked out of sight, it holds a GL context, its threads
    // and the atlas; outside a run it would draw only the background.
    auto& e = *this->editor;
    auto& overlay = *e.overlay;
    this->openReaders ();
    this->bind ();
    EXPECT_FALSE (overlay.isVisible ()) << "idle";
    e.handleUpdate ();
    EXPECT_FALSE (overlay.isVisible ()) << "idle, after a tick";
    e.handleSize (); // moved over the big knob while idle, still hidden
    EXPECT_EQ (overlay.getBounds (), frame::overlayPlace (e.getWidth ()));
    EXPECT_FALSE (overlay.isVisible ()) << "idle, after Size";

    e.handleStart ();
    EXPECT_TRUE (overlay.isVisible ()) << "run";
    EXPECT_EQ (overlay.getBounds (), frame::overlayPlace (e.getWidth ()));
    e.handleUpdate ();
    EXPECT_TRUE (overlay.isVisible ()) << "run, after a tick";
    e.handleStop ();
    EXPECT_FALSE (overlay.isVisible ()) << "stopped";

    e.graphicsAcceleration = false;
    e.handleStart ();
    e.handleUpdate ();
    EXPECT_FALSE (overlay.isVisible ()) << "run without acceleration";
    e.graphicsAcceleration = true;
    e.handleUpdate ();
    EXPECT_TRUE (overlay.isVisible ()) << "acceleration switched on during the run";

    e.handleHome ();
    EXPECT_FALSE (overlay.isVisible ()) << "home";
}

// ---- A unit that says nothing --------------------------------------------------------

/** The same editors against a rack that never sends a state report. */
template <class Unit> class SilentUnit : public EditorFrame<Unit>
{
protected:
    vrack::RackSpec rackSpec () override
    {
        auto silentRack = vrack::RackSpec (Unit::rackType, Unit::primary);
        silentRack.faults.silent = true;
        return silentRack;
    }
};

TYPED_TEST_SUITE (SilentUnit, Editors, EditorNames);

/** The editor's legend says the unit is reset. */
template <class Editor> bool showsUnitReset (Editor& e)
{
    return e.giantLegend->isVisible () && e.giantLegend->getText () == recall::unitResetText;
}

TYPED_TEST (SilentUnit, NeverLooksResetEvenWhenTheOldBufferMatches)
{
    // Stored as an all-zero state report decodes: the reader's untouched
    // buffer matches it.
    RegisterImage zero {};
    this->stored = typename TypeParam::Model ();
    this->stored.fromXilinx (zero);
    this->openReaders ();
    this->bind ();
    this->editor->handleStart ();
    for (int i = 0; i < 10; ++i)
    {
        this->awaitRead ();
        this->editor->handleUpdate ();
        EXPECT_FALSE (showsUnitReset (*this->editor)) << "tick " << i;
    }
    EXPECT_FALSE (this->editor->isTimerRunning (recall::doneTimerId));
    EXPECT_TRUE (this->host.recalled.empty ());
    EXPECT_EQ (this->host.mode, orvane::modeRecallRunning);
    if constexpr (!std::is_same_v<typename TypeParam::Editor, VorlMavnEdit>)
    {
        EXPECT_EQ (this->editor->bigKnobIndex, -1); // every pot matches the old buffer
    }
}
} // namespace
