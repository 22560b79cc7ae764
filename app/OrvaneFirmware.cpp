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
#include "link/PacketReader.h"

namespace
{

class FirmwareHost final : public firmware::Prompter, public firmware::UpdateOwner
{
public:
    explicit FirmwareHost (Orvane& main)
        : owner (main)
    {
    }

    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        return owner.handleOkCancelScreen (title, text1, text2);
    }

    void tell (const juce::String& title, const juce::String& text1, const juce::String& text2) override
    {
        owner.handleInformationScreen (title, text1, text2);
    }

    bool askUnit (const juce::String& title, const juce::String& text1, const juce::String& text2,
                  int unitType) override
    {
        return owner.handleFirmwareInformationScreen (title, text1, text2, unitType);
    }

    juce::File chooseFile (const juce::String& title, const juce::File& startFolder,
                           const juce::String& pattern) override
    {
        if (owner.firmwareFileChooser)
            return owner.firmwareFileChooser (title, startFolder, pattern);
        auto chooser = orvane::platform::makeFileChooser (title, startFolder, pattern);
        if (!chooser->browseForFileToOpen ())
            return {};
        const auto file = chooser->getResult ();
        return file.existsAsFile () ? file : juce::File ();
    }

    void runWithProgress (const juce::String& title, const std::function<void (firmware::Progress&)>& work) override
    {
        owner.progressWindow = std::make_unique<VorlProgressBar> (title, work);
        owner.progressWindow->runModal ();
        owner.progressWindow.reset ();
    }

    void stopScanAndEditorTimers () override
    {
        owner.stopTimer (orvane::editorUpdateTimer);
        owner.stopTimer (orvane::scanStartTimer);
    }

    void stopAndDeleteReaders () override
    {
        for (auto* reader : { &owner.currentReader, &owner.zundPrimaryReader, &owner.zundSecondaryReader,
                              &owner.mavnPrimaryReader, &owner.mavnSecondaryReader })
            owner.stopAndDeleteReader (*reader);
    }

    void forgetRacks () override
    {
        for (auto& button : owner.rackButtons)
        {
            if (button == nullptr)
                continue;
            button->setVisible (false);
            button->setToggleState (false, juce::dontSendNotification);
        }
        for (auto& rack : owner.rackList)
            rack.matchedStoreUnit = nullptr;
        owner.rackList.clear ();
        owner.currentDevice = -1;
        owner.repaint ();
    }

private:
    Orvane& owner;
};

} // namespace

void Orvane::handleFirmwareUpdate ()
{
    const RackExchange exchange (*this);
    firmware::HidTransport transport;
    FirmwareHost host (*this);
    firmware::FirmwareUpdate update (transport, host, host, orvane::platform::supportFolder ());
    update.handleFirmwareUpdate ();
    if (update.hexFile != nullptr)
        hexFile = std::move (update.hexFile);
}

bool Orvane::handleFirmwareInformationScreen (juce::String title, juce::String text1, juce::String text2,
                                              int unitTypeCode)
{
    return NameDialog::launch (title, &text1, &text2, NameDialog::firmwareQuestionMode, unitTypeCode) > 0;
}
