// Renaming a rack by typing, as a person does: the name dialog opens from
// the rack pop-up menu, real key presses go to the X server (xdotool, the
// XTest extension) without a click into the field, OK is pressed, and the
// rack must receive the typed name. Runs alone: the keyboard focus of the X
// server is shared by every program on it.

#include "app/ScanTestSupport.h"
#include "app/buttonPopupHandler.h"

#include <gtest/gtest.h>

namespace
{
using scantest::ScanBench;
using scantest::spec;
using shelltest::ModalResponder;
using vrack::UnitType;

/** True when the window holding `c` has the X server's input focus. */
bool windowHasInputFocus (juce::Component& c)
{
    auto* peer = c.getPeer ();
    return peer != nullptr && peer->isFocused ();
}

/** Types `text` with real key events through the X server. */
bool typeWithKeyboard (const juce::String& text)
{
    juce::ChildProcess xdotool;
    if (!xdotool.start (juce::StringArray { "xdotool", "type", "--delay", "40", text }, 0))
        return false;
    return xdotool.waitForProcessToFinish (10000) && xdotool.getExitCode () == 0;
}

struct TypingCase
{
    const char* name;
    UnitType type;
    int firmware;
    std::uint8_t reportSize;
};

void PrintTo (const TypingCase& c, std::ostream* os) { *os << c.name; }

class RenameByTyping : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P (RenameByTyping, TheRackReceivesTheTypedName)
{
    ASSERT_TRUE (juce::File ("/usr/bin/xdotool").existsAsFile ())
        << "xdotool is missing (scripts/setup.sh installs it)";

    const auto& c = GetParam ();
    ScanBench bench (ModalResponder::Answer::ok);
    auto rack = vrack::addRack (spec (c.type, "OLD", c.firmware));
    bench.scan ();
    ASSERT_EQ (bench.o.rackList ().size (), 1u);

    bool typed = false;
    bench.responder.onOpen = [&] (juce::Component& modal)
    {
        // A person starts typing once the dialog is up and its name field
        // has the keyboard (without it the keys are lost and the test fails
        // on the packet below).
        auto* body = dynamic_cast<NameDialog*> (dynamic_cast<juce::DialogWindow&> (modal).getContentComponent ());
        ASSERT_NE (body, nullptr);
        EXPECT_TRUE (shelltest::pumpUntil (
            [&] { return windowHasInputFocus (modal) && body->nameField->hasKeyboardFocus (false); }, 10000))
            << "the name field never got the keyboard";
        typed = typeWithKeyboard ("STUDIO1");
        // The key events reach the dialog.
        EXPECT_TRUE (shelltest::pumpUntil ([&] { return body->nameField->getText () == "STUDIO1"; }, 10000))
            << "typed: " << body->nameField->getText ();
    };

    rack.clearReceived ();
    scantest::chooseFromRackMenu (bench.o, 0, ButtonPopupHandler::renameUnit);

    ASSERT_TRUE (typed) << "xdotool could not type";
    ASSERT_EQ (bench.responder.seen.size (), 1u);
    EXPECT_EQ (bench.responder.seen[0].title, "Unit Rename");

    // The rename packet: control command, sub-command 4, then the name.
    std::vector<std::uint8_t> renamed;
    for (const auto& bytes : rack.receivedBytes ())
        if (bytes.size () > 3 && bytes[1] == 0x0F && bytes[3] == 4)
            renamed = bytes;
    ASSERT_EQ (renamed.size (), (size_t)c.reportSize);
    EXPECT_EQ (std::string (renamed.begin () + 4, renamed.begin () + 11), "STUDIO1");
    EXPECT_EQ (rack.name (), "STUDIO1");
    EXPECT_EQ (bench.o.rackList ()[0].name, "STUDIO1");
}

INSTANTIATE_TEST_SUITE_P (Racks, RenameByTyping,
                          ::testing::Values (TypingCase { "singleUnitPilo", UnitType::Pilo, 3, 15 },
                                             TypingCase { "pairUnitZund", UnitType::Zund, 8, 19 }),
                          [] (const ::testing::TestParamInfo<TypingCase>& info)
                          { return std::string (info.param.name); });
} // namespace
