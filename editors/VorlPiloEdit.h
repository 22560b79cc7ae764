#pragma once

// SEAM: the Pilo editor as the main component calls it; the unit editors replace it.

#include "editors/EditorSeam.h"

class VorlPiloEdit : public EditorSeam
{
public:
    VorlPiloEdit ()
        : EditorSeam ("Pilo")
    {
    }

    /** One update tick of a recall run (nothing yet). */
    void handleUpdatePilo () { }

    void handleUpdate () override { handleUpdatePilo (); }
};
