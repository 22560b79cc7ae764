// The firmware update's glue: the main component answers the update's
// questions with its dialogs, shows its progress windows, and stops its
// readers and forgets its racks when the update asks. The update itself lives
// in firmware/.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/OrvaneDoors.h"
#include "controls/VorlButton.h"
#include "firmware/FirmwareUpdate.h"
#include "firmware/ProgressBar.h"
#include "platform/FileChoosers.h"
#include "platform/Platform.h"

void Orvane::handleFirmwareUpdate ()
{
    // The exchange guard lives until the function returns, so it covers the whole update,
    // including its dialogs and progress windows.
    const RackExchange exchange (*this);
    firmware::HidTransport transport;
    // The firmware door is passed twice because it answers both the update's questions and its
    // requests to stop timers, readers and racks.
    firmware::FirmwareUpdate update (transport, *firmwareDoor, *firmwareDoor, orvane::platform::supportFolder ());
    update.handleFirmwareUpdate ();
    // A hex file is taken over only when the update produced one; otherwise the previously held
    // hexFile_ stays.
    if (update.hexFile != nullptr)
        hexFile_ = std::move (update.hexFile);
}

bool Orvane::handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2,
                                              int unitTypeCode)
{
    // text1 and text2 are by-value copies, so the dialog gets their addresses without touching the
    // caller's strings; any launch result above zero counts as yes.
    return NameDialog::launch (title, &text1, &text2, NameDialog::firmwareQuestionMode, unitTypeCode) > 0;
}

// ---- firmware::Prompter ---------------------------------------------------------------

bool Orvane::FirmwareDoor::askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    return o.handleOkCancelScreen (title, text1, text2);
}

void Orvane::FirmwareDoor::tell (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    o.handleInformationScreen (title, text1, text2);
}

bool Orvane::FirmwareDoor::askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2,
                                    units::UnitType type)
{
    // The unit type is passed to the dialog as its integer code.
    return o.handleFirmwareInformationScreen (title, text1, text2, units::code (type));
}

juce::File Orvane::FirmwareDoor::chooseFile (const juce::String& title, const juce::File& startFolder,
                                             const juce::String& pattern)
{
    // An installed chooser function takes the place of the platform dialog entirely.
    if (o.firmwareFileChooser)
        return o.firmwareFileChooser (title, startFolder, pattern);
    auto chooser = orvane::makeFileChooser (title, startFolder, pattern);
    // A cancelled browse gives a default File.
    if (!chooser->browseForFileToOpen ())
        return {};
    const auto file = chooser->getResult ();
    // A result that is not an existing file is also turned into a default File, so callers only
    // need one empty check.
    return file.existsAsFile () ? file : juce::File ();
}

void Orvane::FirmwareDoor::runWithProgress (const juce::String& title,
                                            const std::function<void (firmware::Progress&)>& work)
{
    // The window is kept in progressWindow_ while it runs modally and released as soon as runModal
    // returns.
    o.progressWindow_ = std::make_unique<VorlProgressBar> (title, work);
    o.progressWindow_->runModal ();
    o.progressWindow_.reset ();
}

// ---- firmware::UpdateOwner ------------------------------------------------------------

void Orvane::FirmwareDoor::stopScanAndEditorTimers ()
{
    // Both timers are stopped so that no editor update and no scan start runs while the device is
    // being flashed.
    o.stopTimer (orvane::editorUpdateTimer);
    o.stopTimer (orvane::scanStartTimer);
}

void Orvane::FirmwareDoor::stopAndDeleteReaders () { o.readers.stopAll (); }

void Orvane::FirmwareDoor::forgetRacks ()
{
    // Slots without a button are skipped. The others are hidden and untoggled without
    // notification, so no click or listener code runs.
    for (auto& button : o.rackButtons_)
    {
        if (button == nullptr)
            continue;
        button->setVisible (false);
        button->setToggleState (false, juce::dontSendNotification);
    }
    // The non-owning store pointers are cleared on each entry before the list itself is cleared.
    for (auto& rack : o.rackList_)
        rack.matchedStoreUnit = nullptr;
    o.rackList_.clear ();
    // -1 marks that there is no current rack, which makes the editor and rack-menu doors report
    // none.
    o.currentDevice_ = -1;
    o.repaint ();
}

void Orvane::FirmwareDoor::rescanRacks () { o.handleRescan (); }
