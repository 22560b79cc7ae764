// The main component: construction, settings, painting, messages and the
// dispatch of the six main timers.

#include "app/Orvane.h"

#include "app/LayoutTables.h"
#include "app/Platform.h"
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
#include "resources/Pictures.h"
#include "stores/UnitsAndSnapshots.h"
#include "units/Outboard.h"

namespace pics = orvane::buttonpictures;

Orvane::Orvane (bool& windowCloseRequested)
    : closeRequested (windowCloseRequested)
{
    // Normally done before main already; the call also keeps that start-up
    // step in every program that uses the main component.
    orvane::platform::ensureWindowManagerAtoms ();

    // The framework's reader must never see a damaged settings file.
    auto settingsOptions = orvane::platform::settingsOptions ();
    const auto settingsCheck = orvane::settings::setAsideIfDamaged (settingsOptions.getDefaultFile ());
    if (settingsCheck.damaged () && settingsCheck.movedTo == juce::File ())
    {
        // It could not be moved either: run on defaults, kept in memory.
        settingsOptions.folderName = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                         .getNonexistentChildFile ("Orvane", {})
                                         .getFullPathName ();
        settingsOptions.doNotSave = true;
    }
    appProperties_.setStorageParameters (settingsOptions);
    setBufferedToImage (true);
    setOpaque (true); // paint fills the whole area: the buffer is copied, not blended

    auto* settings = appProperties_.getUserSettings ();
    lastFolder_ = juce::File (settings->getValue (
        "Path", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName ()));
    prefScale_ = settings->getBoolValue ("PrefScale", true);

    textLook = std::make_unique<VorlTextButtonLNF> ();

    auto makeTextButton = [this] (const juce::String& name, const juce::String& text)
    {
        auto button = std::make_unique<VorlTextButton> (name);
        addAndMakeVisible (*button);
        button->setLookAndFeel (textLook.get ());
        button->setButtonText (text);
        button->addListener (this);
        return button;
    };
    scanInfoButton_ = makeTextButton ("Show USB Scan Info", "Show USB Scan Info");
    userManualButton_ = makeTextButton ("User Manual", "User Manual");
    firmwareButton_ = makeTextButton ("FirmwareUpdate", "Firmware Update");
    accelerationButton_ = makeTextButton ("Graphics Acceleration", "Graphics Acceleration");
    accelerationButton_->setClickingTogglesState (true);
    accelerationButton_->setToggleState (graphicsAcceleration_, juce::dontSendNotification);

    toolbarLook = std::make_unique<VorlButtonToolBar> ();
    rackLook = std::make_unique<VorlButtonRackPresent> ();

    scanning_ = false;
    startTimer (orvane::cutSoloLinkTimer, orvane::cutSoloLinkPeriodMs);
    startTimer (orvane::closePollTimer, orvane::closePollPeriodMs);
    currentIndex_ = -1;
    pendingWarning_ = orvane::settings::warningText (settingsCheck); // empty for a sound file
    startTimer (orvane::warningTimer, orvane::warningPeriodMs);

    logoMark = orvane::pictures::drawable (pics::logoMark.name);
    logoPicture = orvane::pictures::image (pics::logoPicture.name);
    logoWidth = logoPicture.isValid () ? logoPicture.getWidth () : 0;
    logoHeight = logoPicture.isValid () ? logoPicture.getHeight () : 0;

    versionLabel_ = std::make_unique<juce::Label> ("Version", "v" ORVANE_VERSION " ");
    versionLabel_->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*versionLabel_);

    const auto rackFront = orvane::pictures::image (pics::rackFront.name);
    for (auto& rack : rackButtons_)
    {
        rack = std::make_unique<VorlButtonWithRack> ("Rack", rackFront);
        addChildComponent (*rack);
        rack->setLookAndFeel (rackLook.get ());
        rack->addListener (this);
        rack->setVisible (false);
    }

    auto makeToolbarButton = [this] (const juce::String& name, const char* icon)
    {
        auto button = std::make_unique<VorlButtonWithImage> (name, orvane::pictures::image (icon));
        addAndMakeVisible (*button);
        button->setLookAndFeel (toolbarLook.get ());
        button->addListener (this);
        return button;
    };
    exitButton_ = makeToolbarButton ("Exit", pics::toolbarExit.name);
    loadButton_ = makeToolbarButton ("Load", pics::toolbarOpen.name);
    saveButton_ = makeToolbarButton ("Save", pics::toolbarSave.name);
    rescanButton_ = makeToolbarButton ("Rescan", pics::toolbarUsb.name);

    // Each editor by its type's editor slot, hidden until a unit is chosen.
    // The Zund editor lies below the Size button, the others above it.
    const auto addEditor = [this] (units::UnitType type, std::unique_ptr<UnitEditor> editor, const char* name)
    {
        addAndMakeVisible (*editor);
        editor->setName (name);
        editors[(size_t)units::rowFor (type)->editorSlot] = std::move (editor);
    };
    addEditor (units::UnitType::zund, std::make_unique<VorlZundEdit> (), "EditZund");

    sizeButton_ = makeToolbarButton ("Size", pics::toolbarZoomIn.name);

    addEditor (units::UnitType::tosk, std::make_unique<VorlToskEdit> (), "EditTosk");
    addEditor (units::UnitType::pilo, std::make_unique<VorlPiloEdit> (), "EditPilo");
    auto drov = std::make_unique<VorlDrovEdit> ();
    drov->setUpKnobs ();
    addEditor (units::UnitType::drov, std::move (drov), "EditDrov");
    // The Mavn editor carries the Tosk editor's name.
    addEditor (units::UnitType::mavn, std::make_unique<VorlMavnEdit> (), "EditTosk");

    for (auto& editor : editors)
    {
        editor->setVisible (false);
        editor->host = this;
        editor->graphicsAcceleration = graphicsAcceleration_;
    }
    // The store menu: built, sized with the other screens, never shown.
    storeMenu_ = std::make_unique<OrvaneMenu> ();
    addAndMakeVisible (*storeMenu_);
    storeMenu_->setName ("MenuZund");
    storeMenu_->setBounds (192, 48, 150, 24);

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

    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
    appMode_ = std::make_unique<int> (orvane::modeHome);

    quitHandler_ = []
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance ())
            app->systemRequestedQuit ();
    };
    documentOpener_ = [] (const juce::File& document) { return orvane::platform::openWithDesktop (document); };

    storeMenu_->setVisible (false);
    storeMenu_->owner = this;
}

void Orvane::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (orvane::layout::background));
    if (editorShown_)
        return;

    const int w = getWidth ();
    const int h = getHeight ();
    const float c = w >= 1401 ? 1.0f : 1.5f;

    if (logoPicture.isValid ())
        g.drawImage (logoPicture, w - w / 9, h - h / 17, (int)((float)logoWidth / c), (int)((float)logoHeight / c), 0,
                     0, logoPicture.getWidth (), logoPicture.getHeight ());

    if (logoMark != nullptr)
        logoMark->drawWithin (
            g, juce::Rectangle<float> ((float)(w / 50), (float)(h - h / 7), (float)(w / 20), (float)(w / 20)),
            juce::RectanglePlacement::centred, 1.0f);
}

void Orvane::handleMessage (const juce::Message& message)
{
    if (const auto* recall = dynamic_cast<const RecallMessage*> (&message))
        if (recall->text == "Scan")
            handleScan ();
}

void Orvane::timerCallback (int timerID)
{
    switch (timerID)
    {
        case orvane::scanStartTimer:
            scanStartTick ();
            break;
        case orvane::editorUpdateTimer:
            editorUpdateTick ();
            break;
        case orvane::warningTimer:
            warningTick ();
            break;
        case orvane::cutSoloLinkTimer:
            cutSoloLinkTick ();
            break;
        case orvane::closePollTimer:
            closePollTick ();
            break;
        case orvane::postScanHoldTimer:
            postScanHoldTick ();
            break;
        default:
            break;
    }
}

UnitEditor* Orvane::editorFor (int unitType) const
{
    const auto* row = units::rowFor (unitType);
    return row != nullptr ? editors[(size_t)row->editorSlot].get () : nullptr;
}

namespace
{
template <typename Editor> Editor* typedEditor (const Orvane& o, units::UnitType type)
{
    return static_cast<Editor*> (o.editorFor (units::code (type)));
}
} // namespace

VorlZundEdit* Orvane::zundEditor () const { return typedEditor<VorlZundEdit> (*this, units::UnitType::zund); }
VorlDrovEdit* Orvane::drovEditor () const { return typedEditor<VorlDrovEdit> (*this, units::UnitType::drov); }
VorlMavnEdit* Orvane::mavnEditor () const { return typedEditor<VorlMavnEdit> (*this, units::UnitType::mavn); }
VorlToskEdit* Orvane::toskEditor () const { return typedEditor<VorlToskEdit> (*this, units::UnitType::tosk); }
VorlPiloEdit* Orvane::piloEditor () const { return typedEditor<VorlPiloEdit> (*this, units::UnitType::pilo); }

void Orvane::setWindowTitle (const juce::String& title)
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow> ())
        window->setName (title);
}
