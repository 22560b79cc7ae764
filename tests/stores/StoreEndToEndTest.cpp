#include "StoreTestSupport.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "link/PacketReader.h"
#include "stores/SafeXml.h"
#include "stores/StoreDocument.h"
#include "units/CTosk.h"

#include <gtest/gtest.h>

using namespace storetest;
using scantest::spec;
using vrack::UnitType;

namespace
{

const Lines zundSave { "0F 01 01", "03 01 01", "04 01 00", "08 01 00" };
const Lines mavnSave { "0F 01 01", "03 01 01", "08 01 01" };
const Lines drovSave { "0F 01 01", "03 01 01", "0F 01 00", "08 01 00" };

// Tag of each snapshot's children and its index, e.g. "0:VorlZund,Channels".
Lines snapshots (const juce::File& file)
{
    Lines out;
    auto parsed = orvane::stores::parseSafeXmlFile (file);
    if (!parsed)
        return { "unreadable: " + parsed.error.toStdString () };
    for (const auto* snap : parsed.root->getChildIterator ())
    {
        std::string line = snap->getStringAttribute ("VorlSnapshotIndex").toStdString () + ":";
        for (const auto* child : snap->getChildIterator ())
            line += child->getTagName ().toStdString () + "(" + std::to_string (child->getNumChildElements ()) + ") ";
        out.push_back (line);
    }
    return out;
}

// The Tosk and Pilo readers drop the older half of what is queued before
// their loop starts, so a rack of theirs receives a tail of what was sent:
// everything from `sureFrom` on, perhaps some of the packets before it.
testing::AssertionResult receivedTail (const vrack::Rack& rack, const Lines& sent, size_t sureFrom)
{
    const auto got = exchanges (rack);
    const Lines tail (sent.begin () + (std::ptrdiff_t)sureFrom, sent.end ());
    if (got.size () < tail.size () || got.size () > sent.size ())
        return testing::AssertionFailure () << got.size () << " packets";
    if (!std::equal (tail.rbegin (), tail.rend (), got.rbegin ()))
        return testing::AssertionFailure () << "tail differs: " << ::testing::PrintToString (got);
    if (!std::equal (got.begin (), got.end (), sent.end () - (std::ptrdiff_t)got.size ()))
        return testing::AssertionFailure () << "not a tail of what was sent: " << ::testing::PrintToString (got);
    return testing::AssertionSuccess ();
}

const Lines toskSave { "0F 01 01", "03 01 01", "08 01 01" };

} // namespace

TEST (StoreSave, MixedSetSavesWhatTheRacksReport)
{
    StoreBench b;
    auto zund = vrack::addRack (spec (UnitType::Zund, "MIX", 8, true));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "CUT", 8, false));
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "VOX"));
    auto pilo = vrack::addRack (spec (UnitType::Pilo, "EQ"));
    auto drov = vrack::addRack (spec (UnitType::Drov, "COMP"));
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 5u);
    shelltest::clickRackButton (b.o, b.indexOf (pilo), false); // a plain click excludes the Pilo
    ASSERT_TRUE (b.o.rackList ()[(size_t)b.indexOf (pilo)].excluded);

    tosk.setKnob (0, 90); // the file must hold what the rack reports now
    b.saveTo ("store.xml");

    EXPECT_TRUE (b.warnings ().empty ());
    EXPECT_EQ (b.title (), "Orvane - store.xml");
    EXPECT_EQ (b.o.storeFileName (), "store.xml");
    EXPECT_EQ (snapshots (b.file ("store.xml")),
               (Lines { "0:VorlZund(0) Channels(16) ", "1:VorlMavn(0) ChannelMavn(16) ", "3:VorlTosk(0) ",
                        "4:VorlDrov(0) " }));
    EXPECT_EQ (exchanges (zund), zundSave);
    EXPECT_EQ (exchanges (mavn), mavnSave);
    EXPECT_TRUE (receivedTail (tosk, toskSave, 1));
    EXPECT_EQ (exchanges (drov), drovSave);
    EXPECT_TRUE (exchanges (pilo).empty ());
    EXPECT_EQ (b.o.currentReader (), nullptr);
    EXPECT_FALSE (tosk.open ());

    // The Tosk's live model was refreshed and written: load it back.
    b.o.handleLoadChoice (true, b.file ("store.xml"));
    ASSERT_EQ (b.o.storeUnits ().size (), 4u);
    auto* storedTosk = dynamic_cast<CTosk*> (b.o.storeUnits ()[2].get ());
    ASSERT_NE (storedTosk, nullptr);
    EXPECT_EQ (storedTosk->name, "VOX");
    auto* liveTosk = dynamic_cast<CTosk*> (b.o.rackList ()[(size_t)b.indexOf (tosk)].unit.get ());
    juce::XmlElement a ("VorlTosk"), c ("VorlTosk");
    liveTosk->SaveXML (&a);
    storedTosk->SaveXML (&c);
    EXPECT_TRUE (a.isEquivalentTo (&c, false));
}

TEST (StoreSave, SilentUnitAbandonsTheSaveAndKeepsTheOldFile)
{
    StoreBench b;
    auto pilo = vrack::addRack (spec (UnitType::Pilo, "A"));
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "B"));
    auto drov = vrack::addRack (spec (UnitType::Drov, "C"));
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 3u);
    ASSERT_EQ (b.indexOf (pilo), 0); // the rack list holds Pilo, Tosk, Drov in this order
    ASSERT_EQ (b.indexOf (drov), 2);
    const auto target = b.file ("keep.xml");
    ASSERT_TRUE (target.replaceWithText ("old store"));
    b.saveTo ("before.xml");
    ASSERT_EQ (b.title (), "Orvane - before.xml");
    for (auto& rack : vrack::racks ())
        rack.clearReceived ();

    vrack::Faults silent;
    silent.silent = true;
    tosk.setFaults (silent);
    b.o.handleSaveChoice (target);

    EXPECT_EQ (b.warnings (), Lines { "Tosk not responding to file save!" });
    EXPECT_EQ (target.loadFileAsString (), "old store");
    EXPECT_EQ (b.title (), "Orvane - before.xml");
    EXPECT_TRUE (receivedTail (pilo, toskSave, 1)); // read and stopped before
    EXPECT_TRUE (receivedTail (tosk, { "0F 01 01", "03 01 01" }, 1));
    EXPECT_TRUE (exchanges (drov).empty ()); // never asked
    EXPECT_NE (b.o.currentReader (), nullptr); // the silent unit's reader stays until the next choice
}

TEST (StoreSave, MissingPairReaderIsASilentUnit)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Zund, "MIX", 8, true));
    b.scanAndClear ();
    shelltest::dropReader (b.o, hid::Slot::zundPrimary);
    b.saveTo ("z.xml");
    EXPECT_EQ (b.warnings (), Lines { "Zund not responding to file save!" });
    EXPECT_FALSE (b.file ("z.xml").exists ());
}

TEST (StoreSave, FailedWriteWarnsAndChangesNothing)
{
    StoreBench b;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    const auto notAFolder = b.file ("plain");
    ASSERT_TRUE (notAFolder.replaceWithText ("x"));
    b.saveTo ("before.xml");
    ASSERT_EQ (b.title (), "Orvane - before.xml");
    ASSERT_EQ (b.o.storeFileName (), "before.xml");
    tosk.clearReceived ();
    b.o.handleSaveChoice (notAFolder.getChildFile ("store.xml"));
    EXPECT_EQ (b.warnings (), Lines { "File could not be saved!" });
    EXPECT_EQ (b.title (), "Orvane - before.xml");
    EXPECT_EQ (b.o.storeFileName (), "before.xml");
    EXPECT_TRUE (receivedTail (tosk, toskSave, 1)); // the rack was read all the same
}

TEST (StoreSave, EveryRackExcludedWritesNothing)
{
    StoreBench b;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    shelltest::clickRackButton (b.o, 0, false); // a plain click excludes the rack
    ASSERT_TRUE (b.o.rackList ()[0].excluded);
    b.saveTo ("none.xml");
    EXPECT_TRUE (b.warnings ().empty ());
    EXPECT_FALSE (b.file ("none.xml").exists ());
    EXPECT_TRUE (exchanges (tosk).empty ());
}

TEST (StoreLoad, PairsAndSelectsEachTypeWithItsPackets)
{
    StoreBench b;
    auto zund = vrack::addRack (spec (UnitType::Zund, "MIX", 8, true));
    auto mavn = vrack::addRack (spec (UnitType::Mavn, "CUT", 8, false));
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "VOX"));
    auto drov = vrack::addRack (spec (UnitType::Drov, ""));
    b.scanAndClear ();
    b.saveTo ("all.xml");
    ASSERT_TRUE (b.warnings ().empty ());
    for (auto& rack : vrack::racks ())
        rack.clearReceived ();

    b.o.handleLoadChoice (true, b.file ("all.xml"));
    EXPECT_EQ (b.title (), "Orvane - all.xml");
    EXPECT_EQ (b.stored (), (Lines { "Zund:MIX:1", "Mavn::0", "Tosk:VOX:2", "Drov/R::2" }));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ (b.o.rackList ()[(size_t)r].matchedStoreUnit, b.o.storeUnits ()[(size_t)r].get ()) << r;

    const Lines listed { "1=Zund [MIX] (Primary)", "2=Mavn [CUT] (Secondary)", "3=Tosk [VOX]", "4=Drov/R" };
    for (auto* list : b.unitLists ())
        EXPECT_EQ (StoreBench::entries (*list), listed);

    // The first pair is chosen at once: the Zund's pair reader starts it.
    EXPECT_EQ (b.o.currentDevice (), 0);
    EXPECT_EQ (b.o.zundEditor ()->unitCombo ().getSelectedId (), 1);
    EXPECT_TRUE (zund.waitForReceived (3));
    EXPECT_EQ (exchanges (zund), (Lines { "07 01 00", "0F 01 01", "03 01 00" }));
    EXPECT_TRUE (b.o.zundEditor ()->isVisible ());
    EXPECT_TRUE (b.o.zundEditor ()->isPrimary);

    // Tosk next: the Zund is stopped; a new Tosk reader starts the Tosk.
    zund.clearReceived ();
    b.o.handleComboChange (3);
    EXPECT_TRUE (tosk.waitForCommand (0x07));
    EXPECT_TRUE (zund.waitForReceived (1));
    EXPECT_EQ (exchanges (zund), (Lines { "08 01 00" }));
    EXPECT_TRUE (receivedTail (tosk, { "0F 01 01", "03 01 00", "07 01 00" }, 2));
    EXPECT_EQ (b.o.currentReader ()->getThreadName (), "ReaderTosk");
    EXPECT_TRUE (b.o.toskEditor ()->isVisible ());
    EXPECT_FALSE (b.o.zundEditor ()->isVisible ());

    // Drov next: the Tosk's stop reaches the Tosk before its reader goes.
    tosk.clearReceived ();
    b.o.handleComboChange (4);
    EXPECT_EQ (exchanges (tosk), (Lines { "08 01 00" }));
    EXPECT_TRUE (drov.waitForReceived (2));
    EXPECT_EQ (exchanges (drov), (Lines { "03 01 00", "07 01 00" }));
    EXPECT_EQ (b.o.currentReader ()->getThreadName (), "ReaderDrov");

    // The Mavn Secondary: the Drov is stopped and its reader deleted.
    drov.clearReceived ();
    b.o.handleComboChange (2);
    EXPECT_EQ (exchanges (drov), (Lines { "08 01 00" }));
    EXPECT_EQ (b.o.currentReader (), nullptr);
    EXPECT_TRUE (mavn.waitForReceived (3));
    EXPECT_EQ (exchanges (mavn), (Lines { "0F 01 01", "03 01 00", "07 01 00" }));
    EXPECT_TRUE (b.o.mavnEditor ()->isVisible ());
    EXPECT_FALSE (b.o.mavnEditor ()->isPrimary);
    EXPECT_EQ (b.o.currentType (), 3);

    // An id that names no rack changes nothing.
    mavn.clearReceived ();
    for (int id : { 0, -3, 5, 99 })
        b.o.handleComboChange (id);
    EXPECT_EQ (b.o.currentDevice (), 1);
    EXPECT_TRUE (exchanges (mavn).empty ());

    // Reset marks: once, in every list, right after the closing bracket.
    b.o.handleComboRecalled (3);
    b.o.handleComboRecalled (3);
    b.o.handleComboRecalled (7);
    for (auto* list : b.unitLists ())
        EXPECT_EQ (StoreBench::entries (*list)[2], "3=Tosk [VOX](Reset)");

    // A second load clears every pairing before the old models go.
    b.o.handleLoadChoice (true, b.file ("missing.xml"));
    EXPECT_EQ (b.title (), "Orvane");
    EXPECT_EQ (b.stored ().size (), 4u); // a refused file ends nothing
    ASSERT_TRUE (b.file ("empty.xml").replaceWithText ("<OrvaneData/>")); // a store without snapshots
    b.o.handleLoadChoice (true, b.file ("empty.xml"));
    EXPECT_TRUE (b.o.storeUnits ().empty ());
    for (const auto& rack : b.o.rackList ())
        EXPECT_EQ (rack.matchedStoreUnit, nullptr);
    EXPECT_EQ (b.title (), "Orvane - empty.xml");
}

TEST (StoreLoad, LargeLayoutReachesEveryEditor)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Pilo, "EQ"));
    b.scanAndClear ();
    b.o.handleSizeChange ();
    ASSERT_TRUE (b.o.largeLayout ());
    b.o.handleComboChange (1);
    for (juce::Component* editor : { (juce::Component*)b.o.zundEditor (), (juce::Component*)b.o.toskEditor (),
                                     (juce::Component*)b.o.piloEditor (), (juce::Component*)b.o.mavnEditor (),
                                     (juce::Component*)b.o.drovEditor () })
        EXPECT_EQ (editor->getBounds ().getWidth (), 2001) << editor->getName ();
    EXPECT_TRUE (b.o.piloEditor ()->isVisible ());
}

TEST (StoreLoad, RefusedChoicesAndForeignFiles)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    b.saveTo ("one.xml");
    b.o.handleLoadChoice (true, b.file ("one.xml"));
    ASSERT_EQ (b.stored ().size (), 1u);

    ASSERT_TRUE (b.file ("one.XML").replaceWithText (b.file ("one.xml").loadFileAsString ()));
    b.o.handleLoadChoice (true, b.file ("one.XML")); // capitals: refused like a cancel
    EXPECT_EQ (b.title (), "Orvane");
    EXPECT_TRUE (b.o.storeFileName ().isEmpty ());
    EXPECT_EQ (b.stored ().size (), 1u);
    EXPECT_EQ (b.o.loadPath (), b.file ("one.XML").getFullPathName ());

    b.o.handleLoadChoice (false, {});
    EXPECT_EQ (b.title (), "Orvane");
    EXPECT_TRUE (b.warnings ().empty ());

    // The inputs the framework's parser hangs on or overruns load nothing, at
    // once, and say so; the store loaded before stays.
    for (const char* text : { "<a><?x?>b</a>", "<a>&#x", "<!DOCTYPE a SYSTEM \"/etc/passwd\"><a>&x;</a>" })
    {
        ASSERT_TRUE (b.file ("bad.xml").replaceWithText (text));
        b.o.handleLoadChoice (true, b.file ("bad.xml"));
        EXPECT_EQ (b.stored ().size (), 1u) << text;
        EXPECT_EQ (b.title (), "Orvane");
    }
    const auto warned = b.warnings ();
    EXPECT_EQ (warned.size (), 3u);
    for (const auto& w : warned)
        EXPECT_EQ (w.rfind ("Store not loaded: ", 0), 0u) << w;
}

namespace
{
// A legacy Tosk line (named A) and a Pilo line (named B): switches off, pots
// mid-travel (word 30000), so nothing needs correcting.
std::string legacyLine (const char* prefix, int fields, int firstPot, int lastPot)
{
    std::string line = prefix;
    for (int i = 1; i < fields; ++i)
        line += i >= firstPot && i <= lastPot ? "30000," : "0,";
    return line;
}
const std::string legacyTosk = legacyLine ("ToskA,", 72, 33, 54);
const std::string legacyPilo = legacyLine ("PiloB,", 257, 17, 42);
} // namespace

// A store the reader refuses as a whole (XML, or a legacy text store that
// cannot be read whole) is not loaded, and the user is told why: the store
// loaded before, its pairs and the window title stay as they were.
TEST (StoreLoad, RefusedStoreKeepsTheLoadedOne)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    b.o.handleSaveChoice (b.file ("good.xml"));
    b.o.handleLoadChoice (true, b.file ("good.xml"));
    ASSERT_EQ (b.stored ().size (), 1u);
    const Outboard* const loaded = b.o.storeUnits ()[0].get ();
    ASSERT_EQ (b.o.rackList ()[0].matchedStoreUnit, loaded);
    b.o.handleGoInitial ();
    const auto good = b.file ("good.xml").loadFileAsString ().toStdString ();

    std::string deep = "<OrvaneData>";
    for (int i = 0; i < 8; ++i)
        deep += "<VorlSnapshot>";
    for (int i = 0; i < 8; ++i)
        deep += "</VorlSnapshot>";
    deep += "</OrvaneData>";
    const std::string binary ("\x7F"
                              "ELF\x02\x01\x01\0\0\0\xFF\xFE<OrvaneData>",
                              24);
    std::string large = "<OrvaneData>" + std::string ((size_t)orvane::stores::maxStoreBytes, ' ') + "</OrvaneData>";
    struct Case
    {
        const char* name;
        std::string text;
        const char* reason; // the start of the reason given
        const char* extension = ".xml";
    };
    const Case cases[] = {
        { "Truncated", good.substr (0, good.size () / 2), "not well-formed" },
        { "Binary", binary, "invalid UTF-8" },
        { "OverSize", large, "document too large" },
        { "OverDeep", deep, "elements nested deeper than 8 levels" },
        { "Empty", "", "empty document" },
        { "AnotherRoot", "<Settings/>", "the root element is <Settings>" },
        { "LegacyOneHugeLine", "Orvane Data\n" + std::string ((size_t)20 << 20, ','), "document too large", ".txt" },
        { "LegacyLineTooLong",
          "Orvane Data\n" + legacyTosk + "\n" + std::string (orvane::stores::maxLegacyLineBytes + 1, ',') + "\n",
          "line 3 too long", ".txt" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        b.responder.seen.clear ();
        const auto file = b.file (juce::String (c.name) + c.extension);
        ASSERT_TRUE (c.text.empty () ? file.replaceWithText ("")
                                     : file.replaceWithData (c.text.data (), c.text.size ()));
        ASSERT_TRUE (file.existsAsFile ());
        b.o.handleLoadChoice (true, file);
        ASSERT_EQ (b.warnings ().size (), 1u);
        EXPECT_EQ (b.warnings ()[0].rfind (std::string ("Store not loaded: ") + c.reason, 0), 0u) << b.warnings ()[0];
        EXPECT_EQ (b.title (), "Orvane - good.xml");
        EXPECT_EQ (b.o.storeFileName (), "good.xml");
        ASSERT_EQ (b.o.storeUnits ().size (), 1u);
        EXPECT_EQ (b.o.storeUnits ()[0].get (), loaded);
        EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit, loaded);
        EXPECT_FALSE (b.o.toskEditor ()->isVisible ()) << "nothing is paired again";
    }
}

// Save writes a name that Load can read: ".xml" is added to a name that does
// not end in it (letter case counts, as for Load), and the overwrite question
// is about the file that will be written.
TEST (StoreSave, ChosenNameGetsTheStoreExtension)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    const Case cases[] = { { "noext", "noext.xml" }, { "upper.XML", "upper.XML.xml" }, { "plain.xml", "plain.xml" } };
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        b.responder.seen.clear ();
        b.o.handleSaveChoice (b.file (c.chosen));
        EXPECT_TRUE (b.responder.seen.empty ()) << "nothing to overwrite";
        EXPECT_TRUE (b.file (c.written).existsAsFile ());
        EXPECT_EQ (b.file (c.chosen).existsAsFile (), std::string (c.chosen) == c.written);
        EXPECT_EQ (b.o.savePath (), b.file (c.written).getFullPathName ());
        EXPECT_EQ (b.title (), juce::String ("Orvane - ") + c.written);

        b.o.handleLoadChoice (true, b.file (c.written));
        EXPECT_EQ (b.stored (), (Lines { "Tosk:A:2" }));
        EXPECT_EQ (b.title (), juce::String ("Orvane - ") + c.written);
        b.o.handleGoInitial ();
    }
}

TEST (StoreSave, OverwriteQuestionIsAboutTheFileWritten)
{
    StoreBench b (shelltest::ModalResponder::Answer::cancel);
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    ASSERT_TRUE (b.file ("taken").replaceWithText ("not a store"));
    ASSERT_TRUE (b.file ("kept.xml").replaceWithText ("old store"));

    // "taken" exists but "taken.xml" does not: no question.
    b.o.handleSaveChoice (b.file ("taken"));
    EXPECT_TRUE (b.responder.seen.empty ());
    EXPECT_TRUE (b.file ("taken.xml").existsAsFile ());
    EXPECT_EQ (b.file ("taken").loadFileAsString (), "not a store");

    // "kept" would be written as "kept.xml", which exists: asked, and Cancel
    // changes nothing.
    const auto title = b.title ();
    ASSERT_EQ (title, "Orvane - taken.xml");
    const auto savePath = b.o.savePath ();
    b.o.handleSaveChoice (b.file ("kept"));
    ASSERT_EQ (b.responder.seen.size (), 1u);
    EXPECT_EQ (b.responder.seen[0].mode, NameDialog::okCancelMode);
    EXPECT_EQ (b.responder.seen[0].text1, "A file named \"kept.xml\" already exists.");
    EXPECT_EQ (b.file ("kept.xml").loadFileAsString (), "old store");
    EXPECT_EQ (b.o.savePath (), savePath);
    EXPECT_EQ (b.title (), title);
}

TEST (StoreLoad, StoredModelOfAnotherClassNeverPairs)
{
    // Two Pilo racks and one stored Pilo open the dialog; there the user
    // matches a Tosk snapshot whose model text reads "Zund" with the Zund rack.
    StoreBench b;
    vrack::addRack (spec (UnitType::Zund, "", 8, true));
    vrack::addRack (spec (UnitType::Pilo, "A"));
    vrack::addRack (spec (UnitType::Pilo, "B"));
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 3u);
    ASSERT_TRUE (b.file ("confused.xml")
                     .replaceWithText ("<OrvaneData><VorlSnapshot><VorlTosk Model=\"Zund\" Name=\"\"/></VorlSnapshot>"
                                       "<VorlSnapshot><VorlPilo Model=\"Pilo\" Name=\"A\"/></VorlSnapshot>"
                                       "</OrvaneData>"));
    b.responder.onOpen = [&] (juce::Component&)
    {
        if (b.o.matchDialog () == nullptr)
            return; // the warning that the Tosk's missing pots were brought into range
        auto& d = *b.o.matchDialog ();
        ASSERT_EQ (d.unitRows.size (), 3u);
        ASSERT_EQ (d.snapRows.size (), 2u);
        EXPECT_EQ (UnitsAndSnapshots::labelFor (d.unitRows[1]), "Zund[Primary]");
        EXPECT_EQ (UnitsAndSnapshots::labelFor (d.snapRows[1]), "Zund[Primary]");
        ASSERT_TRUE (testwait::clickAndWait (*d.matchToggles[1]));
        EXPECT_EQ (d.snapRows[1].matchedRow, 1); // the dialog goes by the texts
        // OK at once: the responder looks at the window again after this
        // returns, so the window must not be gone yet.
        d.buttonClicked (d.okButton.get ());
    };
    b.o.handleLoadChoice (true, b.file ("confused.xml"));
    ASSERT_EQ (b.stored (), (Lines { "Zund::2", "Pilo:A:2" }));
    EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit, nullptr); // but a Tosk model never binds to a Zund
    EXPECT_EQ (b.o.rackList ()[1].matchedStoreUnit, b.o.storeUnits ()[1].get ());
    EXPECT_EQ (StoreBench::entries (b.o.zundEditor ()->unitCombo ()), (Lines { "2=Pilo [A]" }));
}

TEST (StoreLoad, LegacyTextStores)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    const auto& tosk = legacyTosk;
    const auto& pilo = legacyPilo;
    struct Case
    {
        const char* name;
        std::string text;
        Lines warnings;
        size_t models;
        bool paired;
    };
    const Case cases[] = {
        { "Good", "Orvane Data\n" + tosk + "\n", {}, 1, true },
        { "BadFirstLine", "Orvane data\n" + tosk + "\n", { "Bad file format!" }, 0, false },
        { "BadMiddleLine", "Orvane Data\n" + tosk + "\nxx\n" + pilo + "\n", { "Bad file format!" }, 2, true },
        { "TrailingBlankLine", "Orvane Data\n" + tosk + "\n\n", { "Bad file format!" }, 1, false },
        { "OnlyTheFirstLine", "Orvane Data\n", {}, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        b.responder.seen.clear ();
        const auto file = b.file (juce::String (c.name) + ".txt");
        ASSERT_TRUE (file.replaceWithData (c.text.data (), c.text.size ()));
        b.o.handleLoadChoice (true, file);
        EXPECT_EQ (b.warnings (), c.warnings);
        EXPECT_EQ (b.o.storeUnits ().size (), c.models);
        EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit != nullptr, c.paired);
        if (c.warnings.empty () || c.models > 0)
        {
            EXPECT_EQ (b.title (), "Orvane - " + file.getFileName ());
        }
    }
}

TEST (StoreLoad, LegacyTextStoreWithManyBadLinesWarnsOnceAndLoadsTheRest)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    const std::string text = "Orvane Data\n" + legacyTosk + "\n" + std::string (100000, '\n') + legacyPilo + "\n";
    const auto file = b.file ("blank-lines.txt");
    ASSERT_TRUE (file.replaceWithData (text.data (), text.size ()));
    b.responder.seen.clear ();

    b.o.handleLoadChoice (true, file);

    std::vector<std::string> shown;
    for (const auto& d : b.responder.seen)
        if (d.title == "Warning")
            shown.push_back ((d.text1 + "|" + d.text2).toStdString ());
    EXPECT_EQ (shown, (Lines { "Bad file format!|100000 lines could not be read" }));
    EXPECT_EQ (b.o.storeUnits ().size (), 2u);
    EXPECT_NE (b.o.rackList ()[0].matchedStoreUnit, nullptr); // the last line loaded: paired
    EXPECT_EQ (b.title (), "Orvane - blank-lines.txt");
}

TEST (StoreLoad, CrossPairingInTheDialogHoldsByIndex)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "", 2));
    vrack::addRack (spec (UnitType::Tosk, "", 2));
    b.scanAndClear ();
    ASSERT_EQ (b.o.rackList ().size (), 2u);
    b.responder.seen.clear (); // the scan's advice to name the racks
    b.saveTo ("two.xml");
    ASSERT_TRUE (b.warnings ().empty ()) << ::testing::PrintToString (b.warnings ());

    // In the dialog: row 0 pre-paired unmatched; nudge the first unit down so
    // the units cross, then match both rows and press OK.
    b.responder.onOpen = [&] (juce::Component&)
    {
        auto& d = *b.o.matchDialog ();
        ASSERT_EQ (d.unitRows.size (), 2u);
        EXPECT_EQ (d.okButton->getY (), 56 + 32 * 3);
        ASSERT_TRUE (testwait::clickAndWait (*d.unitDownNudgers[0]));
        ASSERT_TRUE (testwait::clickAndWait (*d.matchToggles[0]));
        ASSERT_TRUE (testwait::clickAndWait (*d.matchToggles[1]));
        // OK at once: the responder looks at the window again after this
        // returns, so the window must not be gone yet.
        d.buttonClicked (d.okButton.get ());
    };
    b.o.handleLoadChoice (true, b.file ("two.xml"));
    ASSERT_EQ (b.o.storeUnits ().size (), 2u);
    EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit, b.o.storeUnits ()[1].get ());
    EXPECT_EQ (b.o.rackList ()[1].matchedStoreUnit, b.o.storeUnits ()[0].get ());
    EXPECT_EQ (b.o.currentDevice (), 0);
    EXPECT_EQ (StoreBench::entries (b.o.toskEditor ()->unitCombo ()), (Lines { "1=Tosk", "2=Tosk" }));
}

TEST (StoreLoad, DialogCancelledBindsNothing)
{
    StoreBench b (shelltest::ModalResponder::Answer::closeButton);
    vrack::addRack (spec (UnitType::Pilo, "A"));
    vrack::addRack (spec (UnitType::Pilo, "B"));
    b.scanAndClear ();
    b.saveTo ("p.xml");
    b.o.handleLoadChoice (true, b.file ("p.xml"));
    EXPECT_EQ (b.o.storeUnits ().size (), 2u);
    EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit, nullptr);
    EXPECT_EQ (b.o.rackList ()[1].matchedStoreUnit, nullptr);
    EXPECT_EQ (b.o.piloEditor ()->unitCombo ().getNumItems (), 0);
    ASSERT_EQ (b.responder.seen.size (), 1u);
    EXPECT_EQ (b.responder.seen[0].title, "Units And Recall Stores");
}
