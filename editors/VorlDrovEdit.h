#pragma once

// SEAM: the Drov editor as the main component calls it; the unit editors replace it.

#include "editors/EditorSeam.h"

class VorlDrovEdit : public EditorSeam
{
public:
    VorlDrovEdit ()
        : EditorSeam ("Drov")
    {
    }

    /** One update tick of a recall run (nothing yet). */
    void handleUpdateDrov () { }

    void handleUpdate () override { handleUpdateDrov (); }

    /** Builds the knobs, their looks and the legend label (nothing yet). */
    void setUpKnobs () { }
};
