#pragma once

// The body of every small dialog: a message with OK, an OK/Cancel question,
// a unit-name entry, a read-only text view or a Yes/No question with a unit
// picture. Shown with NameDialog::launch as a nested modal loop; the result
// is 1 for OK (Yes), -1 for Cancel (No) and 0 when the window is closed.

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class VorlTextButton;
class VorlTextButtonLNF;

class NameDialog : public juce::Component, public juce::Timer, public juce::Button::Listener
{
public:
    enum Mode
    {
        infoMode = 0,
        okCancelMode = 1,
        nameEntryMode = 2,
        textViewMode = 3,
        firmwareQuestionMode = 4
    };

    static constexpr int resultOk = 1;
    static constexpr int resultCancel = -1;
    static constexpr int resultClosed = 0;

    /** text1: heading (modes 0, 1, 4) or the whole content (mode 3); receives
        the name field's text when the dialog is destroyed. text2: the second
        line, hidden when empty. image: the unit type code of the picture of
        firmwareQuestionMode. Both texts must outlive the dialog. */
    NameDialog (juce::String* text1, const juce::String* text2, int mode, int image);
    ~NameDialog () override;

    void paint (juce::Graphics&) override;
    void resized () override { }
    void timerCallback () override;
    void parentHierarchyChanged () override;
    void buttonClicked (juce::Button*) override;

    /** Shows a new NameDialog in a dialog window titled `title` as a modal
        loop and returns its result. The dialog is destroyed before this
        returns. */
    static int launch (const juce::String& title, juce::String* text1, const juce::String* text2, int mode, int image);

    /** Name of the picture of firmwareQuestionMode for a unit type code. */
    static const char* pictureName (int image);

    /** Period of the focus timer, and how many of its ticks may pass while
        the window still lacks the input focus before it gives up (about
        two seconds; after that the field takes the focus whenever the window
        gets it, for instance when the user clicks it). */
    static constexpr int focusTimerMs = 3;
    static constexpr int focusTimerTicks = 700;

    // Children, in declaration order (public so the owner and tests can look).
    juce::String* text1;
    const juce::String* text2;
    int mode;
    std::unique_ptr<juce::Drawable> picture;
    std::unique_ptr<VorlTextButtonLNF> look;
    std::unique_ptr<VorlTextButton> cancelButton;
    std::unique_ptr<juce::TextEditor> nameField;
    std::unique_ptr<juce::Label> label1;
    std::unique_ptr<juce::Label> label2;
    std::unique_ptr<VorlTextButton> okButton;
    std::unique_ptr<juce::TextEditor> textView;

private:
    int focusTicks = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameDialog)
};
