#pragma once

// What an editor needs of the component that owns it. The main component
// implements it; the editors know nothing else of the application.

class EditorHost
{
public:
    virtual ~EditorHost () = default;

    /** Leaves the editor for the home screen (the editor's Home button). */
    virtual void goHome () = 0;
};
