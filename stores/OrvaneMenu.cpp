/*
 * Builds the store menu's eight controls, places them from fixed tables in one of two layouts, and
 * turns button clicks into calls on the Owner. The Create and Load choosers run synchronously
 * inside buttonClicked and pass their outcome to handleCreateChoice or handleLoadChoice, which
 * remember the chosen paths. handleSave then writes to the created path, falling back to the last
 * loaded one. Every call on the owner is skipped while owner is null, and the backdrop picture is
 * decoded only when first painted.
 */
#include "stores/OrvaneMenu.h"

#include "platform/FileChoosers.h"
#include "resources/Pictures.h"

namespace
{

// Face colour of the command buttons in both states; the size button gets it only for its off
// state.
const juce::Colour grey (0xFF808080);

// Size codes and the sizes they stand for.
constexpr int sizeLarge = 1001, sizeSmall = 2002;
// Window sizes that handleSizeChange sets for each layout; the constructor instead starts the menu
// at 1184 by 540 with the small layout.
constexpr int smallWidth = 1334, smallHeight = 666, largeWidth = 2001, largeHeight = 999;

// Bounds of one control relative to the menu: left, top, width, height.
struct Place
{
    int x, y, w, h;
};

// Bounds of the eight buttons, in member order, in the two layouts.
constexpr Place smallPlaces[]
    = { { 286, 232, 190, 80 }, { 542, 232, 190, 80 }, { 920, 128, 160, 80 }, { 286, 400, 190, 80 },
        { 542, 400, 190, 80 }, { 920, 228, 160, 80 }, { 542, 320, 180, 24 }, { 16, 16, 150, 36 } };
// Entries line up with the control arrays built in setSmall and setLarge, so reordering either
// moves controls to the wrong places; index 6 is the text-file toggle and 7 the size button.
constexpr Place largePlaces[]
    = { { 428, 348, 290, 120 }, { 813, 348, 290, 120 },  { 1420, 192, 240, 120 }, { 428, 600, 290, 120 },
        { 813, 600, 290, 120 }, { 1420, 342, 240, 120 }, { 813, 480, 270, 36 },   { 24, 24, 225, 54 } };

} // namespace

OrvaneMenu::OrvaneMenu ()
{
    // Creates a named text button, shows it as a child, translates its label and registers the
    // menu as its listener; the caller stores the returned owner pointer in a member.
    const auto textButton = [this] (const char* name, const char* text)
    {
        auto button = std::make_unique<juce::TextButton> (name);
        addAndMakeVisible (*button);
        button->setButtonText (juce::translate (text));
        button->addListener (this);
        return button;
    };
    createButton = textButton ("Create", "Create Store");
    loadButton = textButton ("Load", "Load Store");
    backButton = textButton ("Back", "Back");
    saveButton = textButton ("Save", "Save Store");
    reloadButton = textButton ("Reload", "Reload Store");
    exitButton = textButton ("MenuExit", "Exit");
    // The toggle is not a TextButton, so it is built by hand and keeps the default look.
    txtToggle = std::make_unique<juce::ToggleButton> ("txtToggle");
    addAndMakeVisible (*txtToggle);
    txtToggle->setButtonText (juce::translate ("load old style '.txt' files"));
    txtToggle->addListener (this);
    sizeButton = textButton ("LargeSmall", "Large");

    // The six command buttons share the menu's buttonLook and the grey face.
    for (auto* button : { createButton.get (), loadButton.get (), backButton.get (), saveButton.get (),
                          reloadButton.get (), exitButton.get () })
    {
        button->setLookAndFeel (&buttonLook);
        button->setColour (juce::TextButton::buttonColourId, grey);
        button->setColour (juce::TextButton::buttonOnColourId, grey);
    }
    sizeButton->setLookAndFeel (&buttonLook);
    sizeButton->setColour (juce::TextButton::buttonColourId, grey);

    setSmall ();
    setSize (1184, 540);
}

// Each control that was given buttonLook is detached from it here; the toggle never had it.
OrvaneMenu::~OrvaneMenu ()
{
    for (auto* button : { createButton.get (), loadButton.get (), backButton.get (), saveButton.get (),
                          reloadButton.get (), exitButton.get (), sizeButton.get () })
        button->setLookAndFeel (nullptr);
}

const juce::Image& OrvaneMenu::background ()
{
    // A missing picture leaves the image invalid, so each paint tries again; a decoded one stays
    // in backdrop, outside the shared image cache, for the menu's lifetime.
    if (!backdrop.isValid ())
        backdrop = orvane::pictures::decodeUncached ("storeMenuBackdrop");
    return backdrop;
}

void OrvaneMenu::paint (juce::Graphics& g)
{
    // The panel grey is painted first, so the menu is filled even when the backdrop is missing.
    g.fillAll (juce::Colour (0xFFF3F3F3));
    // The backdrop is stretched to the menu's current size, whichever layout is shown.
    if (const auto& picture = background (); picture.isValid ())
        g.drawImage (picture, 0, 0, getWidth (), getHeight (), 0, 0, picture.getWidth (), picture.getHeight ());
}

// Empty: only setSmall and setLarge set the controls' bounds, so resizing the menu does not move
// them.
void OrvaneMenu::resized () { }

void OrvaneMenu::setSmall ()
{
    juce::Component* buttons[] = { createButton.get (), loadButton.get (), backButton.get (), saveButton.get (),
                                   reloadButton.get (), exitButton.get (), txtToggle.get (),  sizeButton.get () };
    for (size_t i = 0; i < 8; ++i)
        buttons[i]->setBounds (smallPlaces[i].x, smallPlaces[i].y, smallPlaces[i].w, smallPlaces[i].h);
}

void OrvaneMenu::setLarge ()
{
    juce::Component* buttons[] = { createButton.get (), loadButton.get (), backButton.get (), saveButton.get (),
                                   reloadButton.get (), exitButton.get (), txtToggle.get (),  sizeButton.get () };
    for (size_t i = 0; i < 8; ++i)
        buttons[i]->setBounds (largePlaces[i].x, largePlaces[i].y, largePlaces[i].w, largePlaces[i].h);
}

// Any code other than the two known ones changes nothing but the repaint.
void OrvaneMenu::handleSizeChange (int sizeCode)
{
    if (sizeCode == sizeSmall)
    {
        sizeButton->setButtonText ("Large View");
        setSize (smallWidth, smallHeight);
        setSmall ();
    }
    else if (sizeCode == sizeLarge)
    {
        sizeButton->setButtonText ("Small View");
        setSize (largeWidth, largeHeight);
        setLarge ();
    }
    repaint ();
}

// Cancelling only warns; an earlier save path is kept.
void OrvaneMenu::handleCreateChoice (bool chosen, const juce::File& file)
{
    if (!chosen)
    {
        if (owner != nullptr)
            owner->warning (noFileText);
        return;
    }
    // The chosen file becomes the save target, so later Save Store clicks write to it too.
    menuSavePath = file.getFullPathName ();
    handleSave ();
}

void OrvaneMenu::handleLoadChoice (bool chosen, const juce::File& file)
{
    // Without an owner not even the chosen path is recorded.
    if (owner == nullptr)
        return;
    if (chosen)
        menuLoadPath = file.getFullPathName ();
    const auto extension = file.getFileExtension ();
    // The extension test is case-sensitive, so "STORE.XML" is refused like a cancelled choice.
    const bool accepted = chosen && file.existsAsFile () && (extension == ".xml" || extension == ".txt");
    if (!accepted)
    {
        // A refused file also clears the current store name, which disables Reload.
        owner->forgetStoreName ();
        owner->warning (noFileText);
        return;
    }
    // The extension decides the format; the switch shows which was read.
    const bool legacyText = extension == ".txt";
    txtToggle->setToggleState (legacyText, juce::dontSendNotification);
    owner->loadStoreFile (file, legacyText);
}

void OrvaneMenu::handleSave ()
{
    if (owner == nullptr)
        return;
    // Target order: the created path, else the last loaded path, else a warning and no save.
    if (menuSavePath.isEmpty ())
    {
        if (menuLoadPath.isEmpty ())
        {
            owner->warning (noFileText);
            return;
        }
        menuSavePath = menuLoadPath;
    }
    // A store is only ever written over an XML file: a legacy text store
    // chosen with Load Store stays as it is.
    if (juce::File (menuSavePath).getFileExtension () != ".xml")
    {
        owner->warning ("File could not be saved!");
        return;
    }
    owner->saveStoreTo (menuSavePath);
}

void OrvaneMenu::buttonClicked (juce::Button* button)
{
    // Both choosers open in the user's documents folder.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    if (button == createButton.get ())
    {
        auto chooser = orvane::makeFileChooser ("Browse to select XML File to SAVE to", documents, "*.xml");
        const bool chosen = chooser->browseForFileToSave (true);
        handleCreateChoice (chosen, chooser->getResult ());
    }
    else if (button == loadButton.get ())
    {
        // The toggle only picks the chooser's filter; handleLoadChoice then judges the file by its
        // extension and sets the toggle to match.
        auto chooser = orvane::makeFileChooser ("Browse to select XML (or old txt) File to Load", documents,
                                                txtToggle->getToggleState () ? "*.txt" : "*.xml");
        const bool chosen = chooser->browseForFileToOpen ();
        handleLoadChoice (chosen, chooser->getResult ());
    }
    else if (button == backButton.get ())
    {
        if (owner != nullptr)
            owner->handleGoInitial ();
    }
    else if (button == saveButton.get ())
        handleSave ();
    else if (button == reloadButton.get ())
    {
        if (owner == nullptr)
            return;
        // Reload needs a store that was loaded or saved, which an empty currentStoreName rules
        // out.
        if (owner->currentStoreName ().isNotEmpty ())
            owner->handleEditing ();
        else
            owner->warning (noFileText);
    }
    else if (button == exitButton.get ())
    {
        if (owner != nullptr)
            owner->handleGoInitialExit ();
    }
    else if (button == sizeButton.get ())
    {
        // Only the owner is told here; the menu's own layout changes through handleSizeChange with
        // a size code.
        if (owner != nullptr)
            owner->handleSizeChange ();
    }
}
