#pragma once

// The picture-drawn buttons. Every class is a juce::DrawableButton with the
// stretched-image style and no images of its own, so the framework hands the
// whole of its painting to the look-and-feel set on it (drawDrawableButton).
// The fields are public: an owner writes them and then repaints the button;
// the looks in controls/buttonLookAndFeel.h only read them.
//
// Buttons live on the message thread only.

#include <juce_gui_basics/juce_gui_basics.h>

/** Switch indicator, LED or Mavn lamp face, drawn by the switch, LED and face
    looks. */
class VorlButton : public juce::DrawableButton
{
public:
    /** Label ids: the legend picture of the switch looks. */
    enum Label
    {
        labelNone = 0,
        label2TrMix = 1,
        labelHpMon = 2,
        labelInsMix = 3,
        labelIns = 4,
        labelW = 5, // W in angle brackets
        labelAltSpk = 6,
        labelPre = 7, // small look only
        labelPost = 8, // small look only
        labelM = 9, // small look only
        labelText = 10, // no picture: the small switch look writes the name
    };

    VorlButton (const juce::String& name, int labelId);
    ~VorlButton () override;

    bool ledOn = false; // the LED is lit (LED looks only)
    int labelId = labelNone; // legend picture of the switch looks
    int displayState = 0; // cap of the switch looks, lit colour of the LED looks, face of the face looks
    juce::String buttonName;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlButton)
};

/** A plain text button (dialogs, panels, home screen), drawn by
    VorlTextButtonLNF. The caption is the button text. */
class VorlTextButton : public juce::DrawableButton
{
public:
    explicit VorlTextButton (const juce::String& name);
    ~VorlTextButton () override;

    float fontHeight = 12.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlTextButton)
};

/** A toolbar button with an icon and a caption, drawn by VorlButtonToolBar. */
class VorlButtonWithImage : public juce::DrawableButton
{
public:
    /** buttonMode values */
    enum Mode
    {
        modeNormal = 0, // the box follows the mouse
        modeActive = 3, // red box
    };

    VorlButtonWithImage (const juce::String& name, const juce::Image& icon);
    ~VorlButtonWithImage () override;

    int buttonMode = modeNormal; // any value but 0 and 3 draws a black box
    juce::Image icon;
    float fontHeight = 20.0f;
    juce::Colour boxColour { 0x00000000 }; // not drawn by VorlButtonToolBar
    bool iconLeft = false; // icon at the left, caption beside it

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlButtonWithImage)
};

/** A block or a connector of the audio-router panel, drawn by
    VorlButtonToolBar2: a box in boxColour with caption and icon, or (with
    arrowMode) only a line or arrow across the button. */
class VorlButtonWithImage2 : public juce::DrawableButton
{
public:
    VorlButtonWithImage2 (const juce::String& name, const juce::Image& icon);
    ~VorlButtonWithImage2 () override;

    int buttonMode = VorlButtonWithImage::modeNormal;
    juce::Image icon;
    float fontHeight = 20.0f;
    juce::Colour boxColour { 0xff0f00f0 };
    bool arrowMode = false; // draw only a line or arrow (a connector)
    bool arrowVertical = false; // bottom to top instead of left to right
    bool arrowFilled = true; // an arrow instead of a plain line
    bool noTint = false; // the box keeps boxColour under the mouse and when pressed

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlButtonWithImage2)
};

/** A rack button of the home screen, drawn by VorlButtonRackPresent. A plain
    click toggles the rack's exclusion; a pop-up click (right button, or the
    Control key) opens the rack's menu. */
class VorlButtonWithRack : public juce::DrawableButton
{
public:
    VorlButtonWithRack (const juce::String& name, const juce::Image& rackPicture);
    ~VorlButtonWithRack () override;

    /** Called by the framework on every click, before the listeners: records
        whether this click asks for the pop-up menu. */
    void clicked (const juce::ModifierKeys& modifiers) override;

    /** True when the modifiers of a click ask for the pop-up menu. */
    static bool isPopupClick (const juce::ModifierKeys& modifiers) noexcept;

    juce::Image rackPicture;
    float fontHeight = 20.0f;
    juce::String rackTitle; // model and name
    juce::String rackLine2;
    juce::String rackLine3;
    bool popupClick = false; // the last click was a pop-up-menu click

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorlButtonWithRack)
};
