// Contact-sheet sections for the button looks: every look in every state, at
// the sizes the application shows them.

#include "artgen/Sheet.h"
#include "artgen/Style.h"
#include "controls/ButtonPictures.h"
#include "controls/VorlButton.h"
#include "controls/buttonLookAndFeel.h"
#include "resources/Pictures.h"

namespace
{
namespace bp = orvane::buttonpictures;

const juce::Colour caption (0xffd8d8d8);
const juce::Colour homeGround (0xffe9e9e9); // a light ground like the home screen's

// Each caption gets a fixed 28 px tall box, centred at the top, and may wrap to two lines.
void label (juce::Graphics& g, const juce::String& text, int x, int y, int w)
{
    g.setColour (caption);
    g.setFont (artgen::style::font (11.0f));
    g.drawFittedText (text, x, y, w, 28, juce::Justification::centredTop, 2);
}

/** Paints one button through a look at (x, y) with the given mouse state. */
void paint (juce::Graphics& g, juce::LookAndFeel& look, juce::DrawableButton& button, int x, int y,
            bool highlighted = false, bool down = false)
{
    // The saved state undoes the origin shift and clip when paint returns, so one call's offset
    // never carries into the next.
    juce::Graphics::ScopedSaveState save (g);
    // Moves the button's local (0, 0) to (x, y), since the look draws in local coordinates.
    g.setOrigin (x, y);
    // Keeps anything the look draws inside the button's own bounds.
    g.reduceClipRegion (button.getLocalBounds ());
    // The look is called directly, so the button needs no parent, no window and no look-and-feel
    // of its own.
    look.drawDrawableButton (g, button, highlighted, down);
}

void ground (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (homeGround);
    g.fillRect (area);
}

// The mouse states shared by the rack, toolbar, router and text sections. Pressed is also
// highlighted, as it is under a real mouse.
struct MouseState
{
    const char* name;
    bool highlighted, down;
};
const MouseState mouseStates[] = { { "idle", false, false }, { "over", true, false }, { "pressed", true, true } };

// Caps by displayState down, legends by labelId across, both sizes.
void drawSwitchLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonSmallLnF small;
    VorlButtonLargeLnF large;
    // Parallel to stateNames: row r shows displayState states[r], captioned stateNames[r].
    const int states[] = { 0, 3, 5, 6, 1 };
    const char* stateNames[] = { "0 grey", "3 yellow", "5 red", "6 bolt", "other: green" };
    struct Column
    {
        int labelId;
        const char* name;
    };
    // Columns with labelId 10 carry text and are captioned with it in quotes. The others are
    // captioned "id n".
    const Column columns[] = { { 0, "" }, { 10, "PRE" }, { 10, "CUT" }, { 1, "" }, { 2, "" }, { 3, "" },
                               { 4, "" }, { 5, "" },     { 6, "" },     { 7, "" }, { 8, "" }, { 9, "" } };

    int x0 = area.getX ();
    for (auto* look : { (juce::LookAndFeel*)&small, (juce::LookAndFeel*)&large })
    {
        // The pitch is side + 14, which is 47 px for the small look and 63 px for the large one.
        const int side = look == &small ? 33 : 49;
        const int pitch = side + 14;
        label (g, look == &small ? "VorlButtonSmallLnF (33 px)" : "VorlButtonLargeLnF (49 px)", x0 + 80, area.getY (),
               12 * pitch);
        for (int c = 0; c < 12; ++c)
            label (g,
                   columns[c].labelId == 10 ? juce::String ("\"") + columns[c].name + "\""
                                            : "id " + juce::String (columns[c].labelId),
                   x0 + 80 + c * pitch - 6, area.getY () + 16, pitch);
        for (int r = 0; r < 5; ++r)
        {
            // Rows step by 65 px (49 + 16) for both sizes, so the two blocks line up row for row.
            // The fifth row ends at 36 + 4 × 65 + 49 = 345 px, inside the section's 370.
            const int y = area.getY () + 36 + r * (49 + 16);
            label (g, stateNames[r], x0, y + side / 2 - 6, 76);
            for (int c = 0; c < 12; ++c)
            {
                // A fresh button for each cell carries that column's text and id and that row's
                // displayState.
                VorlButton button (columns[c].name, columns[c].labelId);
                button.displayState = states[r];
                button.setSize (side, side);
                paint (g, *look, button, x0 + 80 + c * pitch, y);
            }
        }
        // The next block starts past the 80 px caption column, twelve pitches and a 30 px gap: 80
        // + 564 + 30 = 674 px after the small block.
        x0 += 80 + 12 * pitch + 30;
    }
}

// LEDs: off, then lit by displayState, at 14 and 20 px and magnified.
void drawLedLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonSmallLedLnF small;
    VorlButtonLargeLedLnF large;
    struct Case
    {
        bool on;
        int state;
        const char* name;
    };
    // The first case is unlit. The other five are lit, the last of them with displayState 0.
    const Case cases[] = { { false, 1, "off" },    { true, 1, "1 red" },    { true, 2, "2 blue" },
                           { true, 3, "3 green" }, { true, 4, "4 yellow" }, { true, 0, "on, 0: off" } };
    int x = area.getX ();
    for (auto* look : { (juce::LookAndFeel*)&small, (juce::LookAndFeel*)&large })
    {
        const int side = look == &small ? 14 : 20;
        label (g, look == &small ? "VorlButtonSmallLedLnF" : "VorlButtonLargeLedLnF", x, area.getY (), 420);
        for (int i = 0; i < 6; ++i)
        {
            VorlButton led ("led", 0);
            led.ledOn = cases[i].on;
            led.displayState = cases[i].state;
            // Each case has a 70 px cell, and both of its copies are centred on cx + 30.
            const int cx = x + i * 70;
            led.setSize (side, side);
            paint (g, *look, led, cx + 30 - side / 2, area.getY () + 24);
            // The same LED is resized to three times its side and painted again below as a
            // magnified view. It is then captioned under that copy.
            led.setSize (side * 3, side * 3);
            paint (g, *look, led, cx + 30 - side * 3 / 2, area.getY () + 50);
            label (g, cases[i].name, cx, area.getY () + 56 + side * 3, 60);
        }
        x += 6 * 70 + 40;
    }
}

// Mavn lamp faces by displayState at 48 and 72 px.
void drawFaceLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonMavnSmallLnF small;
    VorlButtonMavnLargeLnF large;
    // Three displayStates, each in its own 100 px cell.
    const std::pair<int, const char*> states[] = { { 0, "0 white" }, { 2, "2 amber" }, { 5, "other: red" } };
    int x = area.getX ();
    for (auto* look : { (juce::LookAndFeel*)&small, (juce::LookAndFeel*)&large })
    {
        const int side = look == &small ? 48 : 72;
        label (g, look == &small ? "VorlButtonMavnSmallLnF" : "VorlButtonMavnLargeLnF", x, area.getY (), 3 * 100);
        for (int i = 0; i < 3; ++i)
        {
            VorlButton face ({}, 0);
            face.displayState = states[i].first;
            face.setSize (side, side);
            // The face is centred on its cell, at x + i × 100 + 50.
            paint (g, *look, face, x + i * 100 + 50 - side / 2, area.getY () + 20);
            label (g, states[i].second, x + i * 100, area.getY () + 26 + side, 100);
        }
        x += 3 * 100 + 40;
    }
}

// A type above 0 picks that unit's picture; 0 or less uses the bare rack front. The three text
// lines are stored as given, empty ones included.
void fillRack (VorlButtonWithRack& rack, int type, const juce::String& title, const juce::String& name,
               const juce::String& role)
{
    rack.rackPicture
        = type > 0 ? orvane::pictures::image (bp::unitPicture (type)) : orvane::pictures::image (bp::rackFront.name);
    rack.rackTitle = title;
    rack.rackLine2 = name;
    rack.rackLine3 = role;
}

// Rack buttons: mouse and exclusion states, every unit, the Mavn's two
// columns, the large size.
void drawRackLook (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonRackPresent look;
    // The whole section gets the light ground first, so every rack button is seen against it.
    ground (g, area);
    // The cells are 246 px apart, which leaves a 12 px gap between 234 px buttons.
    const int w = 234, h = 140, pitch = 246;

    int y = area.getY () + 8;
    VorlButtonWithRack tosk ("Rack", {});
    tosk.setSize (w, h);
    fillRack (tosk, 4, "Tosk", "Vocal", "");
    int x = area.getX () + 8;
    for (const auto& m : mouseStates)
    {
        paint (g, look, tosk, x, y, m.highlighted, m.down);
        x += pitch;
    }
    // Toggled on is what the captions call excluded. It is shown idle and with the mouse over.
    tosk.setToggleState (true, juce::dontSendNotification);
    paint (g, look, tosk, x, y);
    paint (g, look, tosk, x + pitch, y, true, false);
    const char* names[] = { "idle", "mouse over", "pressed", "excluded", "excluded, mouse over" };
    for (int i = 0; i < 5; ++i)
    {
        // These captions are dark because they sit on the light ground, unlike the light caption
        // colour label uses.
        g.setColour (juce::Colour (0xff303236));
        g.setFont (artgen::style::font (11.0f));
        g.drawText (names[i], area.getX () + 8 + i * pitch, y + h + 2, w, 14, juce::Justification::centred);
    }

    y += h + 24;
    struct Unit
    {
        int type;
        const char* title;
        const char* name;
        const char* role;
    };
    // The last unit has type 0, so fillRack gives it the rack-front picture and no text.
    const Unit units[] = { { 1, "Zund", "Desk", "(Primary)" },
                           { 2, "Drov/R", "Bus", "" },
                           { 3, "Mavn", "Stems", "(Secondary)" },
                           { 5, "Pilo", "", "" },
                           { 0, "", "", "" } };
    x = area.getX () + 8;
    for (const auto& u : units)
    {
        VorlButtonWithRack rack ("Rack", {});
        rack.setSize (w, h);
        fillRack (rack, u.type, u.title, u.name, u.role);
        paint (g, look, rack, x, y);
        x += pitch;
    }

    y += h + 12;
    x = area.getX () + 8;
    VorlButtonWithRack mavn ("Rack", {});
    mavn.setSize (w, h);
    fillRack (mavn, 3, "Mavn", "", "(Primary)");
    paint (g, look, mavn, x, y); // no name: single column
    mavn.setToggleState (true, juce::dontSendNotification);
    paint (g, look, mavn, x + pitch, y); // excluded: two columns
    VorlButtonWithRack big ("Rack", {});
    // This is 1.5 times the normal button: 351 × 210 against 234 × 140, with 30 px type.
    big.setSize (351, 210);
    big.fontHeight = 30.0f;
    fillRack (big, 2, "Drov/R", "Master", "");
    paint (g, look, big, x + 2 * pitch, y, true, false);
    VorlButtonWithRack bigMavn ("Rack", {});
    bigMavn.setSize (351, 210);
    bigMavn.fontHeight = 30.0f;
    fillRack (bigMavn, 3, "Mavn", "Stems", "(Primary)");
    // Placed 363 px on: the big button's 351 px width plus a 12 px gap.
    paint (g, look, bigMavn, x + 2 * pitch + 363, y);
}

// Toolbar buttons with every icon, every mode and state, both sizes.
void drawToolbarLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonToolBar look;
    ground (g, area);
    struct Tool
    {
        const char* name;
        const char* icon;
    };
    // Size appears twice, once with the zoom-in icon and once with the zoom-out icon.
    const Tool tools[]
        = { { "Rescan", bp::toolbarUsb.name },  { "Load", bp::toolbarOpen.name },    { "Save", bp::toolbarSave.name },
            { "Size", bp::toolbarZoomIn.name }, { "Size", bp::toolbarZoomOut.name }, { "Exit", bp::toolbarExit.name } };
    int x = area.getX () + 8;
    const int y = area.getY () + 8;
    for (const auto& t : tools)
    {
        VorlButtonWithImage button (t.name, orvane::pictures::image (t.icon));
        button.setSize (120, 100);
        button.fontHeight = 18.0f;
        // Each button is 120 px wide on a 128 px step.
        paint (g, look, button, x, y, true, false); // white while the mouse is over it, to show the box
        x += 128;
    }

    VorlButtonWithImage rescan ("Rescan", orvane::pictures::image (bp::toolbarUsb.name));
    rescan.setSize (120, 100);
    rescan.fontHeight = 18.0f;
    // Extra 20 px gap before the state cells of the same button.
    x += 20;
    for (const auto& m : mouseStates)
    {
        paint (g, look, rescan, x, y, m.highlighted, m.down);
        x += 128;
    }
    // buttonMode 3, then 1, each painted idle.
    rescan.buttonMode = 3;
    paint (g, look, rescan, x, y);
    x += 128;
    rescan.buttonMode = 1;
    paint (g, look, rescan, x, y);

    // Second row: disabled, icon at the left, the large size.
    x = area.getX () + 8;
    const int y2 = y + 110;
    // Disabled through a parent: in JUCE a child counts as disabled while its parent is.
    // Re-enabling the parent afterwards leaves rescan enabled for the next cell.
    juce::Component parent;
    parent.addAndMakeVisible (rescan);
    rescan.buttonMode = 3;
    parent.setEnabled (false);
    paint (g, look, rescan, x, y2);
    parent.setEnabled (true);
    x += 128;
    rescan.buttonMode = 0;
    // Mode 0 with the icon on the left, shown with the mouse over.
    rescan.iconLeft = true;
    paint (g, look, rescan, x, y2, true, false);
    x += 128;
    VorlButtonWithImage large ("Load", orvane::pictures::image (bp::toolbarOpen.name));
    // This is 1.5 times the toolbar size: 180 × 150 with 27 px type, against 120 × 100 with 18 px.
    large.setSize (180, 150);
    large.fontHeight = 27.0f;
    paint (g, look, large, x, y2, true, false);
    x += 188;
    large.buttonMode = 3;
    paint (g, look, large, x, y2);
}

// Router blocks and connectors.
void drawRouterLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    VorlButtonToolBar2 look;
    ground (g, area);
    // Every block shows unit picture 4.
    const auto icon = orvane::pictures::image (bp::unitPicture (4));
    int x = area.getX () + 8;
    const int y = area.getY () + 8;
    VorlButtonWithImage2 block ("Dynamics", icon);
    block.setSize (110, 80);
    block.fontHeight = 12.0f;
    for (const auto& m : mouseStates)
    {
        paint (g, look, block, x, y, m.highlighted, m.down);
        x += 118;
    }
    // Untinted with a set box colour, shown highlighted and pressed. noTint is cleared next, so
    // the later cells are tinted again.
    block.noTint = true;
    block.boxColour = juce::Colour (0xff3fa34d);
    paint (g, look, block, x, y, true, true);
    x += 118;
    block.noTint = false;
    block.buttonMode = 3;
    paint (g, look, block, x, y);
    x += 118;
    block.buttonMode = 1;
    paint (g, look, block, x, y);
    x += 118;
    block.buttonMode = 0;
    // Here the block itself is disabled; it has no parent.
    block.setEnabled (false);
    paint (g, look, block, x, y);
    x += 128;

    VorlButtonWithImage2 connector ({}, {});
    // In arrow mode the button is drawn as a connector. It is shown horizontal at 160 × 21, filled
    // then outlined, and then vertical at 21 × 80, filled then outlined.
    connector.arrowMode = true;
    connector.setSize (160, 21);
    paint (g, look, connector, x, y + 10);
    connector.arrowFilled = false;
    paint (g, look, connector, x, y + 50);
    connector.arrowVertical = true;
    connector.arrowFilled = true;
    connector.setSize (21, 80);
    paint (g, look, connector, x + 180, y);
    connector.arrowFilled = false;
    paint (g, look, connector, x + 220, y);
}

// Text buttons: VorlTextButtonLNF by state, and the rounded looks.
void drawTextLooks (juce::Graphics& g, juce::Rectangle<int> area)
{
    ground (g, area);
    VorlTextButtonLNF look;
    VorlTextButton text ("Firmware Update");
    text.setSize (120, 30);
    int x = area.getX () + 8;
    const int y = area.getY () + 8;
    // Untoggled, then toggled, each in the three mouse states: six cells on a 128 px step.
    for (bool toggled : { false, true })
    {
        text.setToggleState (toggled, juce::dontSendNotification);
        for (const auto& m : mouseStates)
        {
            paint (g, look, text, x, y, m.highlighted, m.down);
            x += 128;
        }
    }
    VorlTextButton large ("User Manual");
    large.setSize (175, 45);
    large.fontHeight = 18.0f;
    // Drawn 8 px above the row so its 45 px height sits about centred on the 30 px buttons.
    paint (g, look, large, x, y - 8, true, false);
    x += 183;
    // A caption far longer than the 120 px button, to show how the look fits it.
    VorlTextButton wide ("Show USB Scan Info and much more text");
    wide.setSize (120, 30);
    paint (g, look, wide, x, y);

    buttonLookAndFeel rounded;
    buttonLookAndFeelSimple simple;
    x = area.getX () + 8;
    const int y2 = y + 50;
    juce::Component parent;
    // Both rounded looks get the same row: four cells, then a caption too long for its button.
    for (auto* lf : { (juce::LookAndFeel*)&rounded, (juce::LookAndFeel*)&simple })
    {
        juce::TextButton button ("Cancel");
        parent.addAndMakeVisible (button);
        button.setSize (100, 30);
        for (int i = 0; i < 4; ++i)
        {
            // Each cell's origin shift is undone when this state ends, so only x carries over to
            // the next cell.
            juce::Graphics::ScopedSaveState save (g);
            g.setOrigin (x, y2);
            // Cell 0 is plain, cell 1 highlighted, cell 2 disabled and cell 3 in the second
            // colour.
            const auto colour = i == 3 ? juce::Colour (0xffffef81) : juce::Colour (0xffd0d4da);
            button.setEnabled (i != 2);
            lf->drawButtonBackground (g, button, colour, i == 1, false);
            lf->drawButtonText (g, button, i == 1, false);
            x += 112;
        }
        // This save lasts to the end of the loop body, so the origin is reset before the next
        // look's row.
        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (x, y2);
        juce::TextButton longer ("A caption far too long to fit");
        longer.setSize (100, 30);
        lf->drawButtonBackground (g, longer, juce::Colour (0xffd0d4da), false, false);
        lf->drawButtonText (g, longer, false, false);
        x += 140;
    }
}

// Each section registers a title, a height in pixels and its draw function.
artgen::sheet::Add switches ("Switch looks (cap by displayState, legend by labelId)", 370, drawSwitchLooks);
artgen::sheet::Add leds ("LED looks", 140, drawLedLooks);
artgen::sheet::Add faces ("Mavn face looks", 120, drawFaceLooks);
artgen::sheet::Add racks ("Rack button look", 560, drawRackLook);
artgen::sheet::Add toolbars ("Toolbar look", 280, drawToolbarLooks);
artgen::sheet::Add routers ("Router block look", 100, drawRouterLooks);
artgen::sheet::Add texts ("Text button looks", 100, drawTextLooks);
} // namespace
