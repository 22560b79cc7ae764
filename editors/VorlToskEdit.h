#pragma once

// SEAM: the Tosk editor as the main component calls it; the unit editors replace it.

#include "editors/EditorSeam.h"

class VorlToskEdit : public EditorSeam
{
public:
    VorlToskEdit ()
        : EditorSeam ("Tosk")
    {
    }

    /** One update tick of a recall run (nothing yet). */
    void handleUpdateTosk () { }

    void handleUpdate () override { handleUpdateTosk (); }
};
