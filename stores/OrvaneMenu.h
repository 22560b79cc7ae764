#pragma once

// The store menu: a full-window screen of store commands (create, load, save
// and reload a store, back, exit, a legacy-text switch and the view size).
// The main component builds it once and keeps it hidden.

#include "controls/buttonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class OrvaneMenu : public juce::Component, public juce::Button::Listener
{
public:
    // What the menu needs of the main component.
    class Owner
    {
    public:
        virtual ~Owner () = default;
        virtual void warning (const juce::String& text) = 0;
        virtual void handleGoInitial () = 0;
        virtual void handleGoInitialExit () = 0;
        virtual void handleSizeChange () = 0;
        virtual void handleEditing () = 0;
        // The name of the store last loaded or saved; empty for none.
        virtual juce::String currentStoreName () const = 0;
        // Forgets the store's name and shows "Orvane" as the title.
        virtual void forgetStoreName () = 0;
        // Ends the loaded store and reads `file` in the given format.
        virtual void loadStoreFile (const juce::File& file, bool legacyText) = 0;
        // Reads every included rack and writes the store to `path`.
        virtual void saveStoreTo (const juce::String& path) = 0;
    };

    static constexpr const char* noFileText = "No File Selected!";

    OrvaneMenu ();
    ~OrvaneMenu () override;

    void paint (juce::Graphics&) override;
    void resized () override;
    void buttonClicked (juce::Button*) override;

    void setSmall ();
    void handleSizeChange (int sizeCode);
    void handleSave ();

    // What follows the choosers (chosen false: cancelled).
    void handleCreateChoice (bool chosen, const juce::File& file);
    void handleLoadChoice (bool chosen, const juce::File& file);

    buttonLookAndFeelSimple buttonLook;
    juce::String menuSavePath, menuLoadPath;
    Owner* owner = nullptr;

    /** The backdrop picture, decoded at the menu's first paint (the menu is
        built with the main component and normally never shown). */
    const juce::Image& background ();
    bool holdsBackground () const noexcept { return backdrop.isValid (); }

    std::unique_ptr<juce::TextButton> createButton, loadButton, backButton, saveButton, reloadButton, exitButton;
    std::unique_ptr<juce::ToggleButton> txtToggle;
    std::unique_ptr<juce::TextButton> sizeButton;

private:
    void setLarge ();

    juce::Image backdrop;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvaneMenu)
};
