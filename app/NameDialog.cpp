#include "app/NameDialog.h"

#include "app/ModalLoop.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "platform/DesktopInput.h"
#include "resources/Pictures.h"

namespace
{
constexpr juce::uint32 bodyColour = 0xFFF3F3F3;
constexpr int buttonW = 56;
constexpr int buttonH = 24;
} // namespace

NameDialog::NameDialog (juce::String* t1, const juce::String* t2, int dialogMode, int image)
    : text1 (t1)
    , text2 (t2)
    , mode (dialogMode)
{
    textView = std::make_unique<juce::TextEditor> ("Debug");
    addAndMakeVisible (*textView);

    look = std::make_unique<VorlTextButtonLNF> ();

    cancelButton = std::make_unique<VorlTextButton> ("Cancel");
    addAndMakeVisible (*cancelButton);
    cancelButton->setButtonText (mode == firmwareQuestionMode ? "No" : "Cancel");
    cancelButton->addListener (this);
    cancelButton->setLookAndFeel (look.get ());
    cancelButton->setExplicitFocusOrder (3);

    okButton = std::make_unique<VorlTextButton> ("OK");
    addAndMakeVisible (*okButton);
    okButton->setButtonText (mode == firmwareQuestionMode ? "Yes" : "OK");
    okButton->addListener (this);
    okButton->setLookAndFeel (look.get ());
    okButton->setExplicitFocusOrder (2);

    nameField = std::make_unique<juce::TextEditor> ("NewName");
    addAndMakeVisible (*nameField);
    nameField->setMultiLine (false);
    nameField->setReturnKeyStartsNewLine (false);
    nameField->setReadOnly (false);
    nameField->setScrollbarsShown (true);
    nameField->setCaretVisible (true);
    nameField->setPopupMenuEnabled (true);
    nameField->setText ({});
    nameField->setColour (juce::TextEditor::textColourId, juce::Colours::black);
    nameField->setColour (juce::TextEditor::backgroundColourId, juce::Colour (bodyColour));
    nameField->setBounds (40, 40, 120, 24);
    nameField->setExplicitFocusOrder (1);
    // Escape still closes the dialog while the field has the focus.
    nameField->setEscapeAndReturnKeysConsumed (false);

    auto makeLabel = [this]
    {
        auto label = std::make_unique<juce::Label> ("new label", TRANS ("Unit Name"));
        addAndMakeVisible (*label);
        label->setFont (juce::Font (15.0f, juce::Font::plain));
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, juce::Colours::black);
        label->setColour (juce::Label::backgroundColourId, juce::Colour (bodyColour));
        label->setBounds (24, 8, 150, 24);
        return label;
    };
    label1 = makeLabel ();
    label2 = makeLabel ();

    const bool hasText2 = text2 != nullptr && text2->isNotEmpty ();
    if (!hasText2)
        label2->setVisible (false);

    const juce::String first = text1 != nullptr ? *text1 : juce::String ();
    const juce::String second = hasText2 ? *text2 : juce::String ();

    switch (mode)
    {
        case infoMode:
            setSize (350, 180);
            label1->setBounds (5, 8, 330, 72);
            label1->setText (first, juce::dontSendNotification);
            label2->setBounds (5, 80, 330, 48);
            label2->setText (second, juce::dontSendNotification);
            nameField->setVisible (false);
            okButton->setBounds (getWidth () / 2 - 28, 144, buttonW, buttonH);
            cancelButton->setEnabled (false);
            cancelButton->setVisible (false);
            break;

        case okCancelMode:
            setSize (450, 180);
            label1->setBounds (24, 8, 400, 24);
            label1->setText (first, juce::dontSendNotification);
            label2->setBounds (24, 30, 400, 96);
            label2->setText (second, juce::dontSendNotification);
            nameField->setVisible (false);
            okButton->setBounds (getWidth () / 2 - 72, 144, buttonW, buttonH);
            cancelButton->setBounds (getWidth () / 2 + 24, 144, buttonW, buttonH);
            break;

        case nameEntryMode:
            setSize (200, 128);
            nameField->setVisible (true);
            okButton->setBounds (getWidth () / 2 - 84, 96, buttonW, buttonH);
            cancelButton->setBounds (getWidth () / 2 + 28, 96, buttonW, buttonH);
            break;

        case textViewMode:
            setSize (400, 650);
            label1->setVisible (false);
            nameField->setVisible (false);
            textView->setBounds (10, 10, 380, 550);
            textView->setMultiLine (true, false);
            textView->setReadOnly (true);
            textView->setFont (juce::Font (12.0f, juce::Font::plain));
            textView->setColour (juce::TextEditor::textColourId, juce::Colours::black);
            textView->setColour (juce::TextEditor::backgroundColourId, juce::Colours::white);
            textView->setText (first, false);
            okButton->setBounds (getWidth () / 2 - 28, getHeight () - 35, buttonW, buttonH);
            cancelButton->setEnabled (false);
            cancelButton->setVisible (false);
            break;

        case firmwareQuestionMode:
            setSize (450, 320);
            label1->setBounds (24, 8, 400, 24);
            label1->setText (first, juce::dontSendNotification);
            label2->setBounds (24, 30, 400, 48);
            label2->setText (second, juce::dontSendNotification);
            nameField->setVisible (false);
            okButton->setBounds (getWidth () / 2 - 72, 256, buttonW, buttonH);
            cancelButton->setBounds (getWidth () / 2 + 24, 256, buttonW, buttonH);
            picture = orvane::pictures::drawable (pictureName (image));
            break;

        default:
            setSize (350, 180);
            nameField->setVisible (false);
            okButton->setBounds (getWidth () / 2 - 28, 144, buttonW, buttonH);
            cancelButton->setVisible (false);
            break;
    }

    const bool showText = mode == textViewMode;
    textView->setEnabled (showText);
    textView->setVisible (showText);

    startTimer (focusTimerMs);
}

NameDialog::~NameDialog ()
{
    stopTimer ();
    if (text1 != nullptr)
        *text1 = nameField->getText ();

    textView = nullptr;
    okButton = nullptr;
    label2 = nullptr;
    label1 = nullptr;
    nameField = nullptr;
    cancelButton = nullptr;
    look = nullptr;
    picture = nullptr;
}

const char* NameDialog::pictureName (int image)
{
    if (const char* unit = orvane::buttonpictures::unitPicture (image))
        return unit;
    return orvane::buttonpictures::dialogPicture.name;
}

void NameDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (bodyColour));
    if (mode == firmwareQuestionMode && picture != nullptr)
        picture->drawWithin (g, juce::Rectangle<float> (0.0f, 60.0f, 450.0f, 200.0f),
                             juce::RectanglePlacement::stretchToFit, 1.0f);
}

void NameDialog::timerCallback ()
{
    // Only the name entry has a field to focus: the other bodies stop at the
    // first tick instead of waking the message thread for as long as they
    // are open.
    if (!nameField->isVisible ())
    {
        stopTimer ();
        return;
    }
    if (!nameField->isShowing ())
        return;

    // The window may not be mapped yet, or not yet hold the input focus, on
    // the first ticks, and then the grab does nothing: ask again until the
    // field really has the focus, for a bounded time so a dialog left in the
    // background does not take the keyboard back from another program.
    if (!nameField->hasKeyboardFocus (false))
        orvane::DesktopInput::get ().focus (*nameField);
    if (nameField->hasKeyboardFocus (false) || ++focusTicks >= focusTimerTicks)
        stopTimer ();
}

void NameDialog::parentHierarchyChanged ()
{
    // When the window gets the input focus (the window manager activates
    // it, or the user clicks it), the framework focuses the window itself,
    // taking the focus from the name field, and keys typed meanwhile are lost.
    // A window that does not take the focus passes it on to the field
    // instead, or leaves it there.
    if (mode != nameEntryMode)
        return;
    if (auto* window = findParentComponentOfClass<juce::DialogWindow> ())
        window->setWantsKeyboardFocus (false);
}

void NameDialog::buttonClicked (juce::Button* button)
{
    auto* window = findParentComponentOfClass<juce::DialogWindow> ();
    if (window == nullptr)
        return;
    if (button == okButton.get ())
        window->exitModalState (resultOk);
    else if (button == cancelButton.get ())
        window->exitModalState (resultCancel);
}

int NameDialog::launch (const juce::String& title, juce::String* text1, const juce::String* text2, int mode, int image)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.content.setOwned (new NameDialog (text1, text2, mode, image));
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.escapeKeyTriggersCloseButton = true;
    options.dialogBackgroundColour = juce::Colour (0xFFD3D3D3);
    options.componentToCentreAround = nullptr;
    // As the framework's launch does: modal, deleted once dismissed, and
    // given the keyboard focus (as entering the modal state would give it);
    // but waiting without polling.
    auto* window = options.create ();
    window->enterModalState (false, nullptr, true);
    orvane::DesktopInput::get ().focus (*window);
    return orvane::runModalLoop (*window);
}
