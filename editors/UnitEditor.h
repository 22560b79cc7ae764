#pragma once

// What the main component holds of every unit editor: a panel with an
// update tick, a binding to the current rack entry, a layout by size code,
// its owner and the drawing path of its big knob (or fader bank).

#include "editors/EditorHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

class UnitEditor : public juce::Component
{
public:
    ~UnitEditor () override = default;

    /** One tick of the editor update timer for this unit type. */
    virtual void handleUpdate () = 0;

    /** Binds the editor to the main component's current rack entry (its
        stored and live models) and shows it idle; the main component calls
        it once it has made a unit current, the editor itself at Stop. */
    virtual void reset () = 0;

    /** Lays the editor out for sizeLarge (1001) or sizeSmall (2002). */
    virtual void handleSizeChange (int sizeCode) = 0;

    /** The unit list: one entry per paired rack, id = rack index + 1; filled
        and selected by the recall stores. */
    virtual juce::ComboBox& unitCombo () = 0;

    /** Changes one entry's text in the unit list, by its id (two entries may
        read the same, so never by text). */
    virtual void setEntryText (int entryId, const juce::String& text) { unitCombo ().changeItemText (entryId, text); }

    /** Forgets every stored and live model the editor points at; called
        before the loaded store is emptied, so no editor keeps a pointer
        into it. The editor takes its models again when a unit is chosen. */
    virtual void releaseModels () { }

    /** Mavn and Zund: the editor serves the Primary (or the Secondary) unit. */
    bool isPrimary = false;

    /** The owner; set once, before the editor is shown. */
    EditorHost* host = nullptr;

    /** The big knob or fader bank is drawn by the accelerated overlay
        instead of by framework components (the home screen's switch). */
    bool graphicsAcceleration = true;
};
