// The main component: construction and destruction, settings, painting,
// messages, the six main timers and the desktop hooks.

#include "app/Orvane.h"

#include "app/LayoutTables.h"
#include "app/OrvaneDoors.h"
#include "app/SettingsFile.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/VorlDrovEdit.h"
#include "editors/VorlMavnEdit.h"
#include "editors/VorlPiloEdit.h"
#include "editors/VorlToskEdit.h"
#include "editors/VorlZundEdit.h"
#include "firmware/Hexfile.h"
#include "firmware/ProgressBar.h"
#include "link/PacketReader.h"
#include "link/juce_hid.h"
#include "platform/Platform.h"
#include "resources/Pictures.h"
#include "stores/OrvaneMenu.h"
#include "stores/UnitsAndSnapshots.h"
#include "units/Outboard.h"

namespace pics = orvane::buttonpictures;

namespace
{
/** The editor of a unit type, and its component name. Every unit type has
    one: a type without its case here fails the build. */
struct MadeEditor
{
    // Null only for the firmware-update type, which has no editor of its own.
    std::unique_ptr<UnitEditor> editor;
    // Given to the editor with setName once it is added to the main component.
    const char* name;
};

// Builds a fresh editor for one unit type; the firmware-update type, or any value outside the
// enumeration, yields a null editor and an empty name.
MadeEditor makeEditor (units::UnitType type)
{
    switch (type)
    {
        case units::UnitType::zund:
            return { std::make_unique<VorlZundEdit> (), "EditZund" };
        case units::UnitType::drov:
        {
            auto drov = std::make_unique<VorlDrovEdit> ();
            // Only the Drov editor needs this extra step before it is handed over.
            drov->setUpKnobs ();
            return { std::move (drov), "EditDrov" };
        }
        case units::UnitType::mavn:
            return { std::make_unique<VorlMavnEdit> (), "EditTosk" }; // the Mavn editor carries the Tosk editor's name
        case units::UnitType::tosk:
            return { std::make_unique<VorlToskEdit> (), "EditTosk" };
        case units::UnitType::pilo:
            return { std::make_unique<VorlPiloEdit> (), "EditPilo" };
        case units::UnitType::firmwareUpdate:
            break;
    }
    return { nullptr, "" };
}
} // namespace

// The scan is built from the readers and the scan door, and closeRequested keeps a reference to
// the caller's flag, so that flag must outlive the component.
Orvane::Orvane (bool& windowCloseRequested)
    : editorDoor (std::make_unique<EditorDoor> (*this))
    , storeDoor (std::make_unique<StoreDoor> (*this))
    , firmwareDoor (std::make_unique<FirmwareDoor> (*this))
    , rackMenuDoor (std::make_unique<RackMenuDoor> (*this))
    , scanDoor (std::make_unique<ScanDoor> (*this))
    , scan (readers, *scanDoor)
    , closeRequested (windowCloseRequested)
{
    // Normally done before main already; the call also keeps that start-up
    // step in every program that uses the main component.
    orvane::platform::ensureWindowManagerAtoms ();

    // The settings are read once, by the hardened reader; the framework's
    // reader never sees the file.
    auto settingsOptions = orvane::platform::settingsOptions ();
    // A damaged file is read once here; when it is damaged and movedTo is still the
    // default-constructed File, it could not be set aside, and saving is switched off so it is not
    // overwritten.
    const auto settingsCheck = orvane::settings::readOrSetAside (settingsOptions.getDefaultFile ());
    if (settingsCheck.damaged () && settingsCheck.movedTo == juce::File ())
        settingsOptions.doNotSave = true; // it could not be moved either: defaults, kept in memory
    settings = std::make_unique<orvane::settings::SettingsFile> (settingsOptions, settingsCheck.values);
    setOpaque (true); // paint fills the whole area: nothing behind it is painted

    // Falls back to the user's documents folder when no "Path" setting is stored.
    lastFolder_ = juce::File (settings->getValue (
        "Path", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName ()));
    // Defaults to true; it is handed to the Mavn editor below and written back from that editor's
    // v2Fader in the destructor.
    prefScale_ = settings->getBoolValue ("PrefScale", true);

    textLook = std::make_unique<VorlTextButtonLNF> ();

    auto makeTextButton = [this] (const juce::String& name, const juce::String& text)
    {
        auto button = std::make_unique<VorlTextButton> (name);
        addAndMakeVisible (*button);
        button->setLookAndFeel (textLook.get ());
        button->setButtonText (text);
        return button;
    };
    scanInfoButton_ = makeTextButton ("Show USB Scan Info", "Show USB Scan Info");
    userManualButton_ = makeTextButton ("User Manual", "User Manual");
    firmwareButton_ = makeTextButton ("FirmwareUpdate", "Firmware Update");
    accelerationButton_ = makeTextButton ("Graphics Acceleration", "Graphics Acceleration");
    // The acceleration button toggles on each click; its starting state mirrors
    // graphicsAcceleration_ without sending a notification.
    accelerationButton_->setClickingTogglesState (true);
    accelerationButton_->setToggleState (graphicsAcceleration_, juce::dontSendNotification);

    toolbarLook = std::make_unique<VorlButtonToolBar> ();
    rackLook = std::make_unique<VorlButtonRackPresent> ();

    // The cut/solo link and close-request timers run for the component's whole life; the warning
    // timer shows whatever warning text is pending.
    startTimer (orvane::cutSoloLinkTimer, orvane::cutSoloLinkPeriodMs);
    startTimer (orvane::closePollTimer, orvane::closePollPeriodMs);
    currentIndex_ = -1;
    pendingWarning_ = orvane::settings::warningText (settingsCheck); // empty for a sound file
    startTimer (orvane::warningTimer, orvane::warningPeriodMs);

    logoMark = orvane::pictures::drawable (pics::logoMark.name);
    logoPicture = orvane::pictures::image (pics::logoPicture.name);
    // A missing logo picture leaves both sizes at zero, and paint then skips drawing it.
    logoWidth = logoPicture.isValid () ? logoPicture.getWidth () : 0;
    logoHeight = logoPicture.isValid () ? logoPicture.getHeight () : 0;

    // The version text is joined at compile time from the ORVANE_VERSION macro, for example "v"
    // plus the version plus a trailing space.
    versionLabel_ = std::make_unique<juce::Label> ("Version", "v" ORVANE_VERSION " ");
    versionLabel_->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*versionLabel_);

    const auto rackFront = orvane::pictures::image (pics::rackFront.name);
    // Every rack button starts hidden and shares the rack look and feel.
    for (auto& rack : rackButtons_)
    {
        rack = std::make_unique<VorlButtonWithRack> ("Rack", rackFront);
        addChildComponent (*rack);
        rack->setLookAndFeel (rackLook.get ());
        rack->setVisible (false);
    }

    auto makeToolbarButton = [this] (const juce::String& name, const char* icon)
    {
        auto button = std::make_unique<VorlButtonWithImage> (name, orvane::pictures::image (icon));
        addAndMakeVisible (*button);
        button->setLookAndFeel (toolbarLook.get ());
        return button;
    };
    exitButton_ = makeToolbarButton ("Exit", pics::toolbarExit.name);
    loadButton_ = makeToolbarButton ("Load", pics::toolbarOpen.name);
    saveButton_ = makeToolbarButton ("Save", pics::toolbarSave.name);
    rescanButton_ = makeToolbarButton ("Rescan", pics::toolbarUsb.name);

    // Each editor by its type's editor slot, hidden until a unit is chosen.
    // The Zund editor lies below the Size button, the others above it.
    const auto addEditor = [this] (const units::UnitTypeRow& row)
    {
        auto made = makeEditor (row.type);
        addAndMakeVisible (*made.editor);
        made.editor->setName (made.name);
        // Editors are stored by their type's editor slot, not by the enumeration value.
        editors[(size_t)row.editorSlot] = std::move (made.editor);
    };
    // Children added later are drawn in front, so adding the Zund editor before the Size button
    // puts it behind that button; the loop below skips Zund so it is not added twice.
    addEditor (*units::rowFor (units::UnitType::zund));

    sizeButton_ = makeToolbarButton ("Size", pics::toolbarZoomIn.name);

    for (const auto& row : units::unitTypeRows)
        if (row.type != units::UnitType::zund)
            addEditor (row);

    // This loop dereferences every slot, so each slot must hold an editor by now.
    for (auto& editor : editors)
    {
        editor->setVisible (false);
        editor->host = editorDoor.get ();
        editor->graphicsAcceleration = graphicsAcceleration_;
    }
    // The store menu: built, sized with the other screens, never shown.
    storeMenu_ = std::make_unique<OrvaneMenu> ();
    addAndMakeVisible (*storeMenu_);
    storeMenu_->setName ("MenuZund");
    storeMenu_->setBounds (192, 48, 150, 24);

    // The stored "PrefScale" preference becomes the Mavn editor's starting fader mode.
    mavnEditor ()->setV2Fader (prefScale_);

    rescanButton_->buttonMode = VorlButtonWithImage::modeActive;
    setSize (orvane::smallWidth, orvane::smallHeight);

    // A library that cannot be initialised is not reported; the next
    // enumeration tries again.
    hid::openManager ();

    largeLayout_ = false;
    editorShown_ = false;
    currentDevice_ = 0;
    setSmall ();

    // After 300 ms the scan-start timer posts a "Scan" message, which handleMessage turns into
    // handleScan.
    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
    appMode_ = orvane::modeHome;

    connectHomeButtons ();
    // Passing null installs each hook's default behaviour.
    setQuitHandler (nullptr);
    setDocumentOpener (nullptr);
    setRackMenuShower (nullptr);

    storeMenu_->setVisible (false);
    storeMenu_->owner = storeDoor.get ();
}

Orvane::~Orvane ()
{
    // Must run before the editors are reset below, because mavnEditor() reads the editor slot.
    settings->setValue ("PrefScale", mavnEditor ()->v2Fader);

    // Readers are dropped before the HID connection is closed and the manager shut down, reversing
    // the order of start-up.
    readers.dropAll ();

    if (hid::connectionStatus ())
        hid::disconnect ();
    hid::closeManager ();

    storeUnits_.clear ();

    rackList_.clear ();
    scan.forgetScanList ();

    // Buttons and editors are destroyed here in the destructor body, while the look-and-feel
    // members they point to are still alive.
    for (auto& rack : rackButtons_)
        rack.reset ();
    exitButton_.reset ();
    rescanButton_.reset ();
    loadButton_.reset ();
    saveButton_.reset ();
    firmwareButton_.reset ();
    accelerationButton_.reset ();
    sizeButton_.reset ();
    for (auto& editor : editors)
        editor.reset ();

    // Members destroyed in reverse order from here; the properties file is
    // written last if a change is still waiting for its save delay.
    stopTimer (orvane::closePollTimer);
    stopTimer (orvane::warningTimer);
}

void Orvane::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (orvane::layout::background));
    if (editorShown_)
        return;

    const int w = getWidth ();
    const int h = getHeight ();
    // Below 1401 pixels wide the logo is shrunk by 1.5: a 300 by 90 logo at 1000 by 700 is drawn
    // 200 by 60 at (889, 659).
    const float c = w >= 1401 ? 1.0f : 1.5f;

    if (logoPicture.isValid ())
        g.drawImage (logoPicture, w - w / 9, h - h / 17, (int)((float)logoWidth / c), (int)((float)logoHeight / c), 0,
                     0, logoPicture.getWidth (), logoPicture.getHeight ());

    // The mark fills a square w/20 wide at (w/50, h - h/7); at 1000 by 700 that is 50 by 50 at
    // (20, 600).
    if (logoMark != nullptr)
        logoMark->drawWithin (
            g, juce::Rectangle<float> ((float)(w / 50), (float)(h - h / 7), (float)(w / 20), (float)(w / 20)),
            juce::RectanglePlacement::centred, 1.0f);
}

void Orvane::handleMessage (const juce::Message& message)
{
    // Any message other than a RecallMessage whose text is "Scan" is ignored.
    if (const auto* recall = dynamic_cast<const RecallMessage*> (&message))
        if (recall->text == "Scan")
            handleScan ();
}

void Orvane::timerCallback (int timerID)
{
    switch (timerID)
    {
        case orvane::scanStartTimer:
            // A running scan defers the next one: the timer fires again later.
            if (scan.running ())
                break;
            postMessage (new RecallMessage ("Scan"));
            // Stopping after the post means each start of this timer sends at most one scan
            // message.
            stopTimer (orvane::scanStartTimer);
            ++scanMessagesPosted_;
            break;
        // Every 20 ms the shown editor is updated and its repaints are flushed at once.
        case orvane::editorUpdateTimer:
            updateCurrentEditor ();
            if (auto* peer = getPeer ()) // what the tick changed goes to the screen now, not a frame later
                peer->performAnyPendingRepaintsNow ();
            break;
        case orvane::warningTimer:
            showPendingWarning ();
            break;
        case orvane::cutSoloLinkTimer:
            serveCutSoloLink ();
            break;
        case orvane::closePollTimer:
            serviceCloseRequest ();
            break;
        // Fires once and then stops itself, acting as a one-shot hold after a scan.
        case orvane::postScanHoldTimer:
            stopTimer (orvane::postScanHoldTimer);
            break;
        default:
            break;
    }
}

// Returns null for a type that has no row in the unit table.
UnitEditor* Orvane::editorFor (units::UnitType type) const
{
    const auto* row = units::rowFor (type);
    return row != nullptr ? editors[(size_t)row->editorSlot].get () : nullptr;
}

namespace
{
// The cast is unchecked: rowFor must find the type, and the slot must hold the editor class that
// makeEditor built for that type.
template <typename Editor>
Editor* typedEditor (const std::array<std::unique_ptr<UnitEditor>, units::unitTypeCount>& editors, units::UnitType type)
{
    return static_cast<Editor*> (editors[(size_t)units::rowFor (type)->editorSlot].get ());
}
} // namespace

VorlZundEdit* Orvane::zundEditor () const { return typedEditor<VorlZundEdit> (editors, units::UnitType::zund); }
VorlDrovEdit* Orvane::drovEditor () const { return typedEditor<VorlDrovEdit> (editors, units::UnitType::drov); }
VorlMavnEdit* Orvane::mavnEditor () const { return typedEditor<VorlMavnEdit> (editors, units::UnitType::mavn); }
VorlToskEdit* Orvane::toskEditor () const { return typedEditor<VorlToskEdit> (editors, units::UnitType::tosk); }
VorlPiloEdit* Orvane::piloEditor () const { return typedEditor<VorlPiloEdit> (editors, units::UnitType::pilo); }

// Null whenever currentDevice_ falls outside the rack list, for example -1, or any index while the
// list is empty.
const CDevices* Orvane::currentRack () const
{
    const int i = currentDevice_;
    return i >= 0 && i < (int)rackList_.size () ? &rackList_[(size_t)i] : nullptr;
}

//==============================================================================
// What the main component asks of the desktop.

void Orvane::setQuitHandler (std::function<void ()> quit)
{
    // With no handler given, a quit request goes to the running application, if there is one, as a
    // system quit request.
    quitHandler = quit != nullptr ? std::move (quit)
                                  : []
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance ())
            app->systemRequestedQuit ();
    };
}

void Orvane::setDocumentOpener (std::function<bool (const juce::File&)> open)
{
    // The default opener hands the document to the platform's desktop opener and returns its
    // result.
    documentOpener = open != nullptr ? std::move (open) : [] (const juce::File& document) {
        return orvane::platform::openWithDesktop (document);
    };
}

// No default is put in place here: a null chooser stays null.
void Orvane::setFirmwareFileChooser (FileChooserHook choose) { firmwareFileChooser = std::move (choose); }

void Orvane::setRackMenuShower (RackMenuShower show)
{
    // The default shows the menu asynchronously next to screenArea; release() hands ownership of
    // the completion callback to showMenuAsync.
    rackMenuShower = show != nullptr ? std::move (show)
                                     : [] (juce::PopupMenu& menu, juce::Rectangle<int> screenArea,
                                           std::unique_ptr<juce::ModalComponentManager::Callback> whenDone)
    { menu.showMenuAsync (juce::PopupMenu::Options ().withTargetScreenArea (screenArea), whenDone.release ()); };
}
