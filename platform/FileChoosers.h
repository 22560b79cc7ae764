#pragma once

// The file choosers Orvane opens (the store's Save and Load, the store
// menu's, the firmware file's): the desktop's own (zenity or kdialog) when
// one is installed, the framework's own otherwise. The framework looks for
// the desktop's choosers itself, by starting `which`, the first time it is
// asked.
//
// A test process uses the framework's own chooser only, whatever the machine
// has installed: a desktop chooser is another program, which waits for a
// person and which no test can answer.

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orvane
{
/** A chooser titled `title`, starting in `startFolder`, offering the files
    that match `filters` ("*.xml; *.txt"). */
std::unique_ptr<juce::FileChooser> makeFileChooser (const juce::String& title, const juce::File& startFolder,
                                                    const juce::String& filters);

/** From now on every chooser is the framework's own, and no desktop chooser
    is looked for. For test processes, before the first chooser opens; it
    cannot be undone. */
void useFrameworkFileChoosersOnly () noexcept;
} // namespace orvane
