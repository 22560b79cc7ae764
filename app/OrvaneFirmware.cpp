// The firmware update's glue: the main component answers the update's
// questions with its dialogs, shows its progress windows, and stops its
// readers and forgets its racks when the update asks. The update itself lives
// in firmware/.

#include "app/NameDialog.h"
#include "app/Orvane.h"
#include "app/Platform.h"
#include "controls/VorlButton.h"
#include "firmware/FirmwareUpdate.h"
#include "firmware/ProgressBar.h"

void Orvane::handleFirmwareUpdate ()
{
    const RackExchange exchange (*this);
    firmware::HidTransport transport;
    firmware::FirmwareUpdate update (transport, *this, *this, orvane::platform::supportFolder ());
    update.handleFirmwareUpdate ();
    if (update.hexFile != nullptr)
        hexFile_ = std::move (update.hexFile);
}

bool Orvane::handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2,
                                              int unitTypeCode)
{
    return NameDialog::launch (title, &text1, &text2, NameDialog::firmwareQuestionMode, unitTypeCode) > 0;
}

// ---- firmware::Prompter ---------------------------------------------------------------

bool Orvane::askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    return handleOkCancelScreen (title, text1, text2);
}

void Orvane::tell (const juce::String& title, const juce::String& text1, const juce::String& text2)
{
    handleInformationScreen (title, text1, text2);
}

bool Orvane::askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2, int unitType)
{
    return handleFirmwareInformationScreen (title, text1, text2, unitType);
}

juce::File Orvane::chooseFile (const juce::String& title, const juce::File& startFolder, const juce::String& pattern)
{
    if (firmwareFileChooser_)
        return firmwareFileChooser_ (title, startFolder, pattern);
    auto chooser = orvane::platform::makeFileChooser (title, startFolder, pattern);
    if (!chooser->browseForFileToOpen ())
        return {};
    const auto file = chooser->getResult ();
    return file.existsAsFile () ? file : juce::File ();
}

void Orvane::runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work)
{
    progressWindow_ = std::make_unique<VorlProgressBar> (title, work);
    progressWindow_->runModal ();
    progressWindow_.reset ();
}

// ---- firmware::UpdateOwner ------------------------------------------------------------

void Orvane::stopScanAndEditorTimers ()
{
    stopTimer (orvane::editorUpdateTimer);
    stopTimer (orvane::scanStartTimer);
}

void Orvane::stopAndDeleteReaders () { stopAll (); }

void Orvane::forgetRacks ()
{
    for (auto& button : rackButtons_)
    {
        if (button == nullptr)
            continue;
        button->setVisible (false);
        button->setToggleState (false, juce::dontSendNotification);
    }
    for (auto& rack : rackList_)
        rack.matchedStoreUnit = nullptr;
    rackList_.clear ();
    currentDevice_ = -1;
    repaint ();
}

void Orvane::rescanRacks () { handleRescan (); }
