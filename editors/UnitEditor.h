#pragma once

// What the main component holds of every unit editor: a panel with an
// update tick, a layout by size code, its owner and the drawing path of its
// big knob (or fader bank).

#include "editors/EditorHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

class UnitEditor : public juce::Component
{
public:
    ~UnitEditor () override = default;

    /** One tick of the editor update timer for this unit type. */
    virtual void handleUpdate () = 0;

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002). */
    virtual void handleSizeChange (int sizeCode) = 0;

    /** The owner; set once, before the editor is shown. */
    EditorHost* host = nullptr;

    /** The big knob or fader bank is drawn by the accelerated overlay
        instead of by framework components (the home screen's switch). */
    bool graphicsAcceleration = true;
};
