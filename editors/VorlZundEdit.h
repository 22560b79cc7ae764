#pragma once

// SEAM: the Zund editor as the main component calls it; the unit editors replace it.

#include "editors/EditorSeam.h"

class VorlZundEdit : public EditorSeam
{
public:
    VorlZundEdit ()
        : EditorSeam ("Zund")
    {
    }

    /** One update tick of a recall run (nothing yet). */
    void handleUpdateZund () { }

    void handleUpdate () override { handleUpdateZund (); }
};
