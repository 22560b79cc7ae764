/*
 * Checks the store menu's layout, its backdrop decoded on first paint, its resizing with the main
 * component, and its Save, Load, Create, Reload, Back and Exit behaviour. Most tests run inside a
 * StoreBench, which records warnings, the window title and the stored models so each click's
 * effect can be compared. clickNow fails the test when the click does not complete.
 */
#include "StoreTestSupport.h"
#include "editors/VorlToskEdit.h"
#include "stores/OrvaneMenu.h"

#include <gtest/gtest.h>

using namespace storetest;
using scantest::spec;
using vrack::UnitType;

namespace
{

void clickNow (juce::Button& button) { ASSERT_TRUE (testwait::clickAndWait (button)); }

} // namespace

TEST (StoreMenu, BuiltHiddenWithItsButtons)
{
    OrvaneMenu menu;
    // A menu built on its own has this fixed size, and the button bounds below are in that space.
    EXPECT_EQ (menu.getWidth (), 1184);
    EXPECT_EQ (menu.getHeight (), 540);
    struct Case
    {
        juce::Button* button;
        const char* name;
        const char* text;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] = {
        { menu.createButton.get (), "Create", "Create Store", { 286, 232, 190, 80 } },
        { menu.loadButton.get (), "Load", "Load Store", { 542, 232, 190, 80 } },
        { menu.backButton.get (), "Back", "Back", { 920, 128, 160, 80 } },
        { menu.saveButton.get (), "Save", "Save Store", { 286, 400, 190, 80 } },
        { menu.reloadButton.get (), "Reload", "Reload Store", { 542, 400, 190, 80 } },
        { menu.exitButton.get (), "MenuExit", "Exit", { 920, 228, 160, 80 } },
        { menu.txtToggle.get (), "txtToggle", "load old style '.txt' files", { 542, 320, 180, 24 } },
        { menu.sizeButton.get (), "LargeSmall", "Large", { 16, 16, 150, 36 } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.button->getName (), c.name);
        EXPECT_EQ (c.button->getButtonText (), c.text) << c.name;
        EXPECT_EQ (c.button->getBounds (), c.bounds) << c.name;
    }
    EXPECT_EQ (menu.saveButton->findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xFF808080));
    // Save shares the menu's own buttonLook object, so this compares addresses, not values.
    EXPECT_EQ (&menu.saveButton->getLookAndFeel (), &menu.buttonLook);
    // Its backdrop is decoded when the menu is first painted, not before.
    EXPECT_FALSE (menu.holdsBackground ());
    // Paints into an RGB image of the menu's size; only the first paint is meant to decode the
    // backdrop.
    juce::Image canvas (juce::Image::RGB, menu.getWidth (), menu.getHeight (), true);
    juce::Graphics g (canvas);
    menu.paint (g);
    EXPECT_TRUE (menu.holdsBackground ());
    EXPECT_EQ (menu.background ().getWidth (), 1920);
    EXPECT_EQ (menu.background ().getHeight (), 1280);
}

TEST (StoreMenu, FollowsTheMainComponentsSize)
{
    StoreBench b;
    auto& menu = *b.o.storeMenu ();
    EXPECT_FALSE (menu.isVisible ());
    EXPECT_FALSE (menu.holdsBackground ()) << "the hidden menu's backdrop was decoded";
    EXPECT_EQ (menu.getName (), "MenuZund");
    // Inside the bench the menu starts hidden at the small size. After the main component's size
    // change below, 1334 by 666 scales by 1.5 to 2001 by 999.
    EXPECT_EQ (menu.getBounds (), juce::Rectangle<int> (192, 48, 1334, 666));
    EXPECT_EQ (menu.sizeButton->getButtonText (), "Large View");

    b.o.handleSizeChange ();
    EXPECT_EQ (menu.getBounds (), juce::Rectangle<int> (192, 48, 2001, 999));
    EXPECT_EQ (menu.sizeButton->getButtonText (), "Small View");
    EXPECT_EQ (menu.createButton->getBounds (), juce::Rectangle<int> (428, 348, 290, 120));

    // The menu's own size handler is given codes 0, 1000 and 2003 here, and none of them changes
    // its bounds, its label or its hidden state.
    for (int code : { 0, 1000, 2003 })
        menu.handleSizeChange (code);
    EXPECT_EQ (menu.getBounds (), juce::Rectangle<int> (192, 48, 2001, 999));
    EXPECT_EQ (menu.sizeButton->getButtonText (), "Small View");
    EXPECT_FALSE (menu.isVisible ());
}

TEST (StoreMenu, SaveNeedsAFileAndNeverWritesOverALegacyStore)
{
    StoreBench b;
    auto tosk = vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    auto& menu = *b.o.storeMenu ();

    // Save with no store file chosen only warns, and the rack receives no bytes.
    clickNow (*menu.saveButton);
    EXPECT_EQ (b.warnings (), Lines { "No File Selected!" });
    EXPECT_TRUE (tosk.receivedBytes ().empty ());

    // A legacy store loaded through the menu: read as text, and Save refuses
    // to put XML in its place.
    std::string line = "ToskA,";
    // Same shape as a 72-token Tosk legacy line: "ToskA," followed by 71 "0," tokens.
    for (int i = 1; i < 72; ++i)
        line += "0,";
    const std::string legacy = "Orvane Data\n" + line + "\n";
    const auto txt = b.file ("old.txt");
    ASSERT_TRUE (txt.replaceWithData (legacy.data (), legacy.size ()));
    // true means a file was chosen. A .txt store switches the txtToggle on and sets the title from
    // the file name.
    menu.handleLoadChoice (true, txt);
    EXPECT_TRUE (menu.txtToggle->getToggleState ());
    EXPECT_EQ (b.stored (), (Lines { "Tosk:A:2" }));
    EXPECT_EQ (b.title (), "Orvane - old.txt");
    // Clears earlier responses so the next warning check sees only this Save.
    b.responder.seen.clear ();
    clickNow (*menu.saveButton);
    EXPECT_EQ (b.warnings (), Lines { "File could not be saved!" });
    // The legacy file keeps its exact bytes after the refused Save.
    EXPECT_EQ (txt.loadFileAsString ().toStdString (), legacy);

    // Created store: saved there; a later XML load clears the switch.
    b.responder.seen.clear ();
    menu.handleCreateChoice (true, b.file ("new.xml"));
    EXPECT_TRUE (b.warnings ().empty ());
    EXPECT_TRUE (b.file ("new.xml").existsAsFile ());
    EXPECT_EQ (b.title (), "Orvane - new.xml");
    // Loading an XML store turns the txtToggle off again.
    menu.handleLoadChoice (true, b.file ("new.xml"));
    EXPECT_FALSE (menu.txtToggle->getToggleState ());
    EXPECT_EQ (b.stored ().size (), 1u);

    // Cancelling create, with no file chosen, gives the same warning as Save without a file.
    menu.handleCreateChoice (false, {});
    EXPECT_EQ (b.warnings (), Lines { "No File Selected!" });
}

TEST (StoreMenu, SaveAfterALoadWritesOverTheLoadedXmlStore)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Pilo, "P"));
    b.scanAndClear ();
    auto& menu = *b.o.storeMenu ();
    b.saveTo ("s.xml");
    // The saved file is emptied to a bare root, so the load gives no store units. Save still
    // writes the current Pilo rack to the loaded path.
    ASSERT_TRUE (b.file ("s.xml").replaceWithText ("<OrvaneData/>"));
    menu.handleLoadChoice (true, b.file ("s.xml"));
    EXPECT_TRUE (b.o.storeUnits ().empty ());
    clickNow (*menu.saveButton);
    EXPECT_TRUE (b.warnings ().empty ());
    EXPECT_TRUE (b.file ("s.xml").loadFileAsString ().contains ("VorlPilo"));
}

TEST (StoreMenu, LoadCancelledOrRefusedKeepsTheStoredModels)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    b.saveTo ("a.xml");
    b.o.handleLoadChoice (true, b.file ("a.xml"));
    ASSERT_EQ (b.stored ().size (), 1u);
    b.responder.seen.clear ();
    auto& menu = *b.o.storeMenu ();
    menu.handleLoadChoice (false, {});
    // "a.XML" differs from the saved "a.xml" only in letter case, and it gets the same warning as
    // a cancel. The title and file name are reset, but the models already loaded stay.
    menu.handleLoadChoice (true, b.file ("a.XML"));
    EXPECT_EQ (b.warnings (), (Lines { "No File Selected!", "No File Selected!" }));
    EXPECT_EQ (b.title (), "Orvane");
    EXPECT_TRUE (b.o.storeFileName ().isEmpty ());
    EXPECT_EQ (b.stored ().size (), 1u);
}

TEST (StoreMenu, ReloadPairsTheLoadedStoreAgain)
{
    StoreBench b;
    vrack::addRack (spec (UnitType::Tosk, "A"));
    b.scanAndClear ();
    auto& menu = *b.o.storeMenu ();
    // Reload before any store was loaded only warns.
    clickNow (*menu.reloadButton);
    EXPECT_EQ (b.warnings (), Lines { "No File Selected!" });

    b.saveTo ("r.xml");
    b.o.handleLoadChoice (true, b.file ("r.xml"));
    ASSERT_NE (b.o.rackList ()[0].matchedStoreUnit, nullptr);

    // Home, then Rescan: the racks are listed afresh, unpaired; the store
    // stays loaded.
    b.o.handleGoInitial ();
    // Home then Rescan relists the racks without their pairing, while the loaded store stays.
    b.o.buttonClicked (b.o.rescanButton ().get ());
    ASSERT_TRUE (
        shelltest::waitUntil ([&] { return !b.o.rackList ().empty () && !b.o.scanning (); }, "the rescan ended"));
    ASSERT_EQ (b.o.rackList ()[0].matchedStoreUnit, nullptr);
    ASSERT_EQ (b.stored ().size (), 1u);
    // The editor's combo is cleared so the check after Reload shows that Reload filled it again.
    b.o.toskEditor ()->unitCombo ().clear ();
    clickNow (*menu.reloadButton);
    EXPECT_EQ (b.o.rackList ()[0].matchedStoreUnit, b.o.storeUnits ()[0].get ());
    EXPECT_EQ (StoreBench::entries (b.o.toskEditor ()->unitCombo ()), Lines { "1=Tosk [A]" });
}

TEST (StoreMenu, BackAndExit)
{
    StoreBench b;
    auto& menu = *b.o.storeMenu ();
    shelltest::setMode (b.o, orvane::modeRecallStopped);
    // From the recall-stopped mode, Back returns the app to its home mode.
    clickNow (*menu.backButton);
    EXPECT_EQ (b.o.appMode (), orvane::modeHome);
    clickNow (*menu.exitButton);
    // Exit asks the shell to quit exactly once.
    EXPECT_EQ (b.shell.quitRequests, 1);
}
