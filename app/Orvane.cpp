// The main component: construction, settings, painting, messages and the
// dispatch of the six main timers.

#include "app/Orvane.h"

#include "app/LayoutTables.h"
#include "app/Platform.h"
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

    appProperties.setStorageParameters (orvane::platform::settingsOptions ());
    setBufferedToImage (true);

    auto* settings = appProperties.getUserSettings ();
    lastFolder = juce::File (settings->getValue (
        "Path", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName ()));
    prefScale = settings->getBoolValue ("PrefScale", true);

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
    scanInfoButton = makeTextButton ("Show USB Scan Info", "Show USB Scan Info");
    userManualButton = makeTextButton ("User Manual", "User Manual");
    firmwareButton = makeTextButton ("FirmwareUpdate", "Firmware Update");
    accelerationButton = makeTextButton ("Graphics Acceleration", "Graphics Acceleration");
    accelerationButton->setClickingTogglesState (true);
    accelerationButton->setToggleState (graphicsAcceleration, juce::dontSendNotification);

    toolbarLook = std::make_unique<VorlButtonToolBar> ();
    rackLook = std::make_unique<VorlButtonRackPresent> ();

    scanning = false;
    startTimer (orvane::cutSoloLinkTimer, orvane::cutSoloLinkPeriodMs);
    startTimer (orvane::closePollTimer, orvane::closePollPeriodMs);
    currentIndex = -1;
    pendingWarning = {};
    startTimer (orvane::warningTimer, orvane::warningPeriodMs);

    logoMark = orvane::pictures::drawable (pics::logoMark.name);
    logoPicture = orvane::pictures::image (pics::logoPicture.name);
    logoWidth = logoPicture.isValid () ? logoPicture.getWidth () : 0;
    logoHeight = logoPicture.isValid () ? logoPicture.getHeight () : 0;

    versionLabel = std::make_unique<juce::Label> ("Version", "v1.16 ");
    versionLabel->setJustificationType (juce::Justification::centred);
    addAndMakeVisible (*versionLabel);

    const auto rackFront = orvane::pictures::image (pics::rackFront.name);
    for (auto& rack : rackButtons)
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
    exitButton = makeToolbarButton ("Exit", pics::toolbarExit.name);
    loadButton = makeToolbarButton ("Load", pics::toolbarOpen.name);
    saveButton = makeToolbarButton ("Save", pics::toolbarSave.name);
    rescanButton = makeToolbarButton ("Rescan", pics::toolbarUsb.name);

    zundEditor = std::make_unique<VorlZundEdit> ();
    addAndMakeVisible (*zundEditor);
    zundEditor->setName ("EditZund");

    sizeButton = makeToolbarButton ("Size", pics::toolbarZoomIn.name);

    toskEditor = std::make_unique<VorlToskEdit> ();
    addAndMakeVisible (*toskEditor);
    toskEditor->setName ("EditTosk");
    piloEditor = std::make_unique<VorlPiloEdit> ();
    addAndMakeVisible (*piloEditor);
    piloEditor->setName ("EditPilo");
    drovEditor = std::make_unique<VorlDrovEdit> ();
    drovEditor->setUpKnobs ();
    addAndMakeVisible (*drovEditor);
    drovEditor->setName ("EditDrov");
    mavnEditor = std::make_unique<VorlMavnEdit> ();
    addAndMakeVisible (*mavnEditor);
    mavnEditor->setName ("EditTosk"); // the Mavn editor carries the Tosk editor's name

    const auto goHome = [this] { handleGoInitial (); }; // SEAM: the editors' Home buttons
    for (EditorSeam* editor :
         { static_cast<EditorSeam*> (toskEditor.get ()), static_cast<EditorSeam*> (mavnEditor.get ()) })
    {
        editor->setVisible (false);
        editor->owner = this;
        editor->onHome = goHome;
    }
    recallHost = makeRecallHost ();
    drovEditor->setVisible (false);
    drovEditor->owner = recallHost.get ();
    drovEditor->graphicsAcceleration = graphicsAcceleration;
    for (VorlEditorFrame* editor :
         { static_cast<VorlEditorFrame*> (piloEditor.get ()), static_cast<VorlEditorFrame*> (zundEditor.get ()) })
    {
        editor->setVisible (false);
        editor->owner = recallHost.get ();
        editor->graphicsAcceleration = graphicsAcceleration;
    }
    mavnEditor->v2Fader = prefScale;
    mavnEditor->v2FaderButton.setToggleState (prefScale, juce::dontSendNotification);
    mavnEditor->displayScaleLaw = prefScale;

    rescanButton->buttonMode = VorlButtonWithImage::modeActive;
    setSize (orvane::smallWidth, orvane::smallHeight);

    // A library that cannot be initialised is not reported; the next
    // enumeration tries again.
    hid::openManager ();

    largeLayout = false;
    editorShown = false;
    currentDevice = 0;
    setSmall ();

    startTimer (orvane::scanStartTimer, orvane::scanStartPeriodMs);
    appMode = std::make_unique<int> (orvane::modeHome);

    quitHandler = []
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance ())
            app->systemRequestedQuit ();
    };
    documentOpener = [] (const juce::File& document) { return orvane::platform::openWithDesktop (document); };
}

void Orvane::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (orvane::layout::background));
    if (editorShown)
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

void Orvane::setWindowTitle (const juce::String& title)
{
    if (auto* window = findParentComponentOfClass<juce::DocumentWindow> ())
        window->setName (title);
}
