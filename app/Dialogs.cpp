// The message-dialog wrappers of the main component and the one queued warning.

#include "app/NameDialog.h"
#include "app/Orvane.h"

void Orvane::warning (const juce::String& text) { warning (text, {}); }

void Orvane::warning (const juce::String& text, const juce::String& detail)
{
    // Showing any warning discards the one that was waiting.
    pendingWarning_ = {};
    handleInformationScreen ("Warning", text, detail);
}

void Orvane::handleInformationScreen (juce::String title, juce::String text1, juce::String text2)
{
    NameDialog::launch (title, &text1, &text2, NameDialog::infoMode, -1);
}

bool Orvane::handleOkCancelScreen (juce::String title, juce::String text1, juce::String text2)
{
    return NameDialog::launch (title, &text1, &text2, NameDialog::okCancelMode, -1) > 0;
}

void Orvane::showPendingWarning ()
{
    if (pendingWarning_.isEmpty ())
        return;
    const juce::String text = pendingWarning_;
    warning (text);
    pendingWarning_ = {};
}
