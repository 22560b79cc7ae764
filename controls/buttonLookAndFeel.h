#pragma once

// The looks of the picture-drawn buttons (controls/VorlButton.h) and of the
// framework's text buttons. An owner creates one instance of each look it
// needs, keeps it for as long as any button uses it and sets it on all its
// buttons of that kind. Looks keep no state between draws; picture looks
// decode their pictures once, in their constructor.
//
// Each look draws only the button class it belongs to; set on any other
// button it draws nothing.
//
// Message thread only.

#include "controls/ButtonPictures.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class VorlButton;

/** Base of the looks that paint a VorlButton from embedded pictures, each
    stretched over the whole button; dimmed while the button is disabled. */
class VorlPictureButtonLnF : public juce::LookAndFeel_V2
{
public:
    ~VorlPictureButtonLnF () override;

    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) final;

protected:
    VorlPictureButtonLnF () = default;

    /** Paints a VorlButton of width w and height h. */
    virtual void drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h) = 0;

    /** Decodes an embedded picture; null when missing or undecodable. */
    static std::unique_ptr<juce::Drawable> decode (const char* name);

    /** Draws a picture stretched over (0, 0, w, h) at full opacity; nothing
        when the picture is null. Returns whether it drew. */
    static bool drawStretched (juce::Graphics& g, const juce::Drawable* picture, float w, float h);
};

/** Switch looks: a cap chosen by displayState, with a legend picture chosen
    by labelId. */
class VorlSwitchLnF : public VorlPictureButtonLnF
{
protected:
    explicit VorlSwitchLnF (bool large);
    void drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h) override;

private:
    const bool large;
    std::array<std::unique_ptr<juce::Drawable>, orvane::buttonpictures::capCount> caps;
    std::array<std::unique_ptr<juce::Drawable>, orvane::buttonpictures::legendCount> legends;
};

/** 33 px caps and legends; without a legend picture it writes the button's
    name over the cap. */
class VorlButtonSmallLnF : public VorlSwitchLnF
{
public:
    VorlButtonSmallLnF ();
    ~VorlButtonSmallLnF () override;
};

/** 49 px caps and legends; without a legend picture it draws the cap alone. */
class VorlButtonLargeLnF : public VorlSwitchLnF
{
public:
    VorlButtonLargeLnF ();
    ~VorlButtonLargeLnF () override;
};

/** LED looks: dark unless ledOn, lit in the colour chosen by displayState. */
class VorlLedLnF : public VorlPictureButtonLnF
{
protected:
    explicit VorlLedLnF (bool large);
    void drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h) override;

private:
    std::array<std::unique_ptr<juce::Drawable>, orvane::buttonpictures::ledCount> leds;
};

class VorlButtonSmallLedLnF : public VorlLedLnF
{
public:
    VorlButtonSmallLedLnF ();
    ~VorlButtonSmallLedLnF () override;
};

class VorlButtonLargeLedLnF : public VorlLedLnF
{
public:
    VorlButtonLargeLedLnF ();
    ~VorlButtonLargeLedLnF () override;
};

/** Mavn cut/solo lamp faces: white, amber or red by displayState. */
class VorlFaceLnF : public VorlPictureButtonLnF
{
protected:
    explicit VorlFaceLnF (bool large);
    void drawVorlButton (juce::Graphics& g, const VorlButton& button, float w, float h) override;

private:
    std::array<std::unique_ptr<juce::Drawable>, orvane::buttonpictures::faceCount> faces;
};

class VorlButtonMavnSmallLnF : public VorlFaceLnF
{
public:
    VorlButtonMavnSmallLnF ();
    ~VorlButtonMavnSmallLnF () override;
};

class VorlButtonMavnLargeLnF : public VorlFaceLnF
{
public:
    VorlButtonMavnLargeLnF ();
    ~VorlButtonMavnLargeLnF () override;
};

/** The rack buttons of the home screen (VorlButtonWithRack): a light box
    that reacts to the mouse, the unit's photo across the middle, the title on
    top and two lines below; excluded (toggled on) racks get a darker box,
    half opacity and "Excluded" as their second line. A Mavn puts its two
    lower lines side by side. A disabled rack button is dimmed whole. */
class VorlButtonRackPresent : public juce::LookAndFeel_V2
{
public:
    VorlButtonRackPresent ();
    ~VorlButtonRackPresent () override;

    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;

    /** Whether the two lower lines sit side by side. */
    static bool twoColumns (const juce::String& title, const juce::String& line2, bool excluded);

private:
    juce::Image picture; // the last drawn button's photo (a shared handle)
};

/** The toolbar buttons (VorlButtonWithImage): a box by buttonMode and mouse
    state, the caption and the icon. */
class VorlButtonToolBar : public juce::LookAndFeel_V2
{
public:
    VorlButtonToolBar ();
    ~VorlButtonToolBar () override;

    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;
};

/** The blocks and connectors of the audio router (VorlButtonWithImage2). */
class VorlButtonToolBar2 : public juce::LookAndFeel_V2
{
public:
    VorlButtonToolBar2 ();
    ~VorlButtonToolBar2 () override;

    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;

private:
    juce::Image picture; // the last drawn button's icon (a shared handle)
};

/** Plain text buttons (VorlTextButton): a flat box by pressed and toggle
    state, a thin frame that darkens under the mouse, a black caption; the
    whole button dimmed while it is disabled. */
class VorlTextButtonLNF : public juce::LookAndFeel_V2
{
public:
    VorlTextButtonLNF ();
    ~VorlTextButtonLNF () override;

    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;
};

/** Framework text buttons (juce::TextButton): a rounded box in the button's
    own colour, a black outline that thickens under the mouse and a bold
    caption fitted to the button. */
class VorlRoundedTextButtonLnF : public juce::LookAndFeel_V3
{
public:
    ~VorlRoundedTextButtonLnF () override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour, bool highlighted,
                               bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** Corner size of a button of width w and height h: a tenth of the
        smaller side, rounded to the nearest integer (halves to even). */
    static int cornerSize (int w, int h);

protected:
    VorlRoundedTextButtonLnF () = default;
};

class buttonLookAndFeel : public VorlRoundedTextButtonLnF
{
public:
    buttonLookAndFeel ();
    ~buttonLookAndFeel () override;
};

class buttonLookAndFeelSimple : public VorlRoundedTextButtonLnF
{
public:
    buttonLookAndFeelSimple ();
    ~buttonLookAndFeelSimple () override;
};
