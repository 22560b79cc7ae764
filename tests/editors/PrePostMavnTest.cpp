// The direct-output panel against a virtual Mavn: what it loads, what SET
// sends as the rack received it, the faces of the channel buttons, the
// question before unsent changes are dropped, and a unit that is gone.

#include "editors/PrePostMavn.h"

#include "EditorTestSupport.h"
#include "controls/VorlButton.h"
#include "link/Readers.h"
#include "units/CMavn.h"

namespace
{
using namespace editortest;

// Host double the panel calls back into: it hands out the test's CMavn and reader, records every
// question and warning text, answers each question with answerOk, and reports width as the owner's
// width, so a test can steer each of these per case.
class PanelHost : public DirectOutHost
{
public:
    CMavn* liveMavn () override { return live; }
    // With readerGone set the panel gets nullptr, which
    // SetWithTheUnitGoneWarnsAndKeepsTheChangesUnsent uses for a unit that no longer answers; the
    // reader itself keeps running.
    PacketReader* pairReader () override { return readerGone ? nullptr : reader.get (); }
    bool askOkCancel (const juce::String& title, const juce::String& text1, const juce::String&) override
    {
        // Stored as "title: first text" so a test compares one string; the third text is dropped.
        questions.push_back (title + ": " + text1);
        return answerOk;
    }
    void warning (const juce::String& text) override { warnings.push_back (text); }
    int ownerWidth () const override { return width; }

    CMavn* live = nullptr;
    std::unique_ptr<PacketReader> reader;
    bool readerGone = false;
    bool answerOk = false;
    // 1334 is the largest width that keeps the small layout; see
    // SizeAndLayoutFollowTheMainComponentsWidth.
    int width = 1334;
    std::vector<juce::String> questions, warnings;
};

class DirectOutPanel : public ::testing::Test
{
protected:
    // Each test starts from an emptied virtual rack holding one Mavn and a reader already running
    // on that rack's path, so the reader exists before any panel asks the host for it.
    void SetUp () override
    {
        vrack::reset ();
        rack = vrack::addRack (vrack::RackSpec (vrack::UnitType::Mavn, true));
        host.live = &live;
        host.reader
            = std::make_unique<ReaderMavn> (juce::String (rack.path ()), hid::getAllDevicesAvailable (), "ReaderMavn");
        host.reader->startThread ();
        FastTime::settle (); // past the reader's start-up discard
    }

    void TearDown () override
    {
        // Torn down in reverse order of creation: the panel, which reaches the reader through the
        // host, goes before the reader, and the reader before the virtual rack it talks to.
        panel.reset ();
        host.reader.reset ();
        vrack::reset ();
    }

    /** The rack's direct outputs: post-fader and post-cut masks, channel 1 in bit 0. */
    void rackHas (int postFader, int postCut)
    {
        // Low byte first at 8 and 10: rackHas (0x0003, 0x0002) writes 0x03, 0x00, 0x02, 0x00 to
        // bytes 8 to 11.
        rack.setByte (8, (std::uint8_t) (postFader & 0xFF));
        rack.setByte (9, (std::uint8_t) (postFader >> 8));
        rack.setByte (10, (std::uint8_t) (postCut & 0xFF));
        rack.setByte (11, (std::uint8_t) (postCut >> 8));
    }

    /** The rack has reported once: the reader counted a state report. */
    void rackReports ()
    {
        // The answer can be filed before the count would be read after the
        // request: the rack does not stream here, and no other report comes.
        const int before = host.reader->getStateReportCount ();
        protocol::queueStateRequest (*host.reader);
        ASSERT_TRUE (testwait::freshReport (*host.reader, rack, before));
        // Waiting until the request has reached the rack before clearing keeps it out of later
        // reads, so received and receivedBytes see only packets the panel sent.
        awaitAllSent (rack); // the state request
        rack.clearReceived ();
    }

    /** Opens the panel and runs its load step. */
    void open ()
    {
        panel = std::make_unique<PrePostMavn> (&host);
        // One tick of the load timer by hand; with no report counted yet the panel stays unloaded
        // and a test may tick it again, as LoadsTheUnitsSettingsOnlyOnceItHasReported does.
        panel->timerCallback (PrePostMavn::loadTimerId);
    }

    void click (juce::Button& b) { panel->buttonClicked (&b); }
    // channelButtons holds three rows of sixteen: pre at 0 to 15, post at 16 to 31, cut at 32 to
    // 47, so channel 1 maps to 0, 16 and 32, and channel 16 to 15, 31 and 47.
    VorlButton& pre (int channel) { return *panel->channelButtons[(size_t)(channel - 1)]; }
    VorlButton& post (int channel) { return *panel->channelButtons[(size_t)(15 + channel)]; }
    VorlButton& cut (int channel) { return *panel->channelButtons[(size_t)(31 + channel)]; }

    std::vector<std::vector<std::uint8_t>> received (std::size_t count)
    {
        // Blocks until count packets have arrived, so the vector holds all of them rather than
        // those that happened to land first.
        awaitAllSent (rack, count);
        return rack.receivedBytes ();
    }

    vrack::Rack rack;
    PanelHost host;
    CMavn live;
    std::unique_ptr<PrePostMavn> panel;
};

TEST_F (DirectOutPanel, LoadsTheUnitsSettingsOnlyOnceItHasReported)
{
    rackHas (0x0003, 0x0002); // channels 1, 2 post-fader; channel 2 post-cut
    live.channels[5].Pfl = 1; // a model that never heard the unit
    open ();
    EXPECT_FALSE (panel->isLoaded ());
    EXPECT_FALSE (panel->setButton->isEnabled ());
    EXPECT_EQ (panel->postFader[5], 0) << "nothing taken from an undecoded model";
    // SET before loading: the button is disabled, and even a direct buttonClicked leaves
    // closeResult at 0.
    click (*panel->setButton);
    EXPECT_EQ (panel->closeResult, 0);

    rackReports ();
    // A second tick after the report loads the panel and stops the load timer.
    panel->timerCallback (PrePostMavn::loadTimerId);
    ASSERT_TRUE (panel->isLoaded ());
    EXPECT_TRUE (panel->setButton->isEnabled ());
    EXPECT_FALSE (panel->isTimerRunning (PrePostMavn::loadTimerId));
    EXPECT_EQ (panel->postFader[0], 1);
    EXPECT_EQ (panel->postFader[1], 1);
    // Channel 6 reads 0 after loading because bit 5 of the rack's mask is clear, although
    // live.channels[5].Pfl is 1.
    EXPECT_EQ (panel->postFader[5], 0);
    EXPECT_EQ (panel->postCut[1], 1);
    // Faces: post-fader POST green with CUT shown (channel 2 red), pre-fader PRE red, CUT hidden.
    EXPECT_EQ (post (1).displayState, 4);
    EXPECT_EQ (pre (1).displayState, 0);
    EXPECT_TRUE (cut (1).isVisible ());
    EXPECT_EQ (cut (1).displayState, 0);
    EXPECT_EQ (cut (2).displayState, 5);
    EXPECT_EQ (pre (3).displayState, 5);
    EXPECT_EQ (post (3).displayState, 0);
    EXPECT_FALSE (cut (3).isVisible ());
    EXPECT_FALSE (panel->unsentChanges);
    // Loading sends nothing to the rack.
    EXPECT_TRUE (rack.receivedBytes ().empty ());
}

TEST_F (DirectOutPanel, SetSendsTheEditedChannelsAndTheRackTakesThem)
{
    rackReports ();
    open ();
    ASSERT_TRUE (panel->isLoaded ());
    click (post (1));
    click (post (9));
    click (post (16));
    click (cut (16));
    click (pre (16)); // back to pre-fader: its post-cut flag stays
    EXPECT_FALSE (cut (16).isVisible ());
    EXPECT_EQ (panel->postCut[15], 1);
    EXPECT_TRUE (panel->unsentChanges);

    // Two SETs with no edit between send two packets with the same contents apart from the
    // sequence byte at index 2.
    click (*panel->setButton);
    click (*panel->setButton);
    const auto got = received (2);
    ASSERT_EQ (got.size (), 2u);
    for (const auto& b : got)
    {
        ASSERT_GE (b.size (), 14u);
        EXPECT_EQ (b[1], 0x0F);
        EXPECT_EQ (b[3], 0x03);
        // Bytes 4 to 7 carry the post-fader and post-cut masks, low byte first: post on channels 1
        // and 9 gives 0x01, 0x01; channel 16 is pre-fader again so bit 15 stays clear there, while
        // its kept post-cut flag gives 0x80 in the high post-cut byte.
        EXPECT_EQ (std::vector<int> (b.begin () + 4, b.begin () + 8), (std::vector<int> { 0x01, 0x01, 0x00, 0x80 }));
        EXPECT_EQ (b[13], 0xCD);
    }
    // The cast wraps, so 0xFF followed by 0x00 also counts as consecutive.
    EXPECT_EQ ((std::uint8_t) (got[0][2] + 1), got[1][2]) << "consecutive sequence numbers";
    EXPECT_FALSE (panel->unsentChanges);
    const auto image = rack.image ();
    // The rack holds the same masks at bytes 8, 9 and 11 that rackHas writes, so the rack took the
    // edit as its own settings.
    EXPECT_EQ (image[8], 0x01);
    EXPECT_EQ (image[9], 0x01);
    EXPECT_EQ (image[11], 0x80);
}

struct AllCase
{
    const char* name;
    const char* button;
    // Expected flag for all sixteen channels after the click, or -1 for the value each channel had
    // before.
    int postFader, postCut; // every channel afterwards, -1 unchanged
};

class DirectOutAllButtons : public DirectOutPanel, public ::testing::WithParamInterface<AllCase>
{
};

TEST_P (DirectOutAllButtons, SetEveryChannelAndCountAsAnEdit)
{
    const auto& c = GetParam ();
    // Channels 5 to 8 start post-fader and 9 to 12 post-cut, so a -1 column expects index 4 to 7
    // or 8 to 11 to read 1 and every other index 0.
    rackHas (0x00F0, 0x0F00);
    rackReports ();
    open ();
    juce::Button* b = nullptr;
    // The button under test is found by its component name, which AllCase::button gives.
    for (auto* t : { panel->allPreFaderButton.get (), panel->allPostFaderButton.get (), panel->allPreCutButton.get (),
                     panel->allPostCutButton.get () })
        if (t->getName () == c.button)
            b = t;
    ASSERT_NE (b, nullptr);
    click (*b);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ (panel->postFader[(size_t)k], c.postFader >= 0 ? c.postFader : (k >= 4 && k < 8 ? 1 : 0)) << k;
        EXPECT_EQ (panel->postCut[(size_t)k], c.postCut >= 0 ? c.postCut : (k >= 8 && k < 12 ? 1 : 0)) << k;
        // After each all-button, a CUT button is visible just where its channel is post-fader.
        EXPECT_EQ (cut (k + 1).isVisible (), panel->postFader[(size_t)k] != 0) << k;
    }
    EXPECT_TRUE (panel->unsentChanges);
}

INSTANTIATE_TEST_SUITE_P (Buttons, DirectOutAllButtons,
                          ::testing::Values (AllCase { "allPreFader", "SETALLPRE", 0, -1 },
                                             AllCase { "allPostFader", "SETALLPOST", 1, -1 },
                                             AllCase { "allPreCut", "CLEARALL", -1, 0 },
                                             AllCase { "allPostCut", "SETALL", -1, 1 }),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (DirectOutPanel, CloseAsksOnlyWithUnsentChangesAndCancelKeepsThePanel)
{
    rackReports ();
    open ();
    // With no edits, close asks nothing and sets closeResult to 1.
    click (*panel->closeButton);
    EXPECT_TRUE (host.questions.empty ());
    EXPECT_EQ (panel->closeResult, 1);

    // open replaces the panel, so each part of this test starts from a freshly loaded one.
    open ();
    click (post (3));
    click (pre (3)); // back where it was: still an edit
    host.answerOk = false;
    click (*panel->closeButton);
    ASSERT_EQ (host.questions.size (), 1u);
    EXPECT_EQ (host.questions[0], "Orvane Info: There are changes that have not been set, exit anyway ?");
    EXPECT_EQ (panel->closeResult, 0) << "Cancel keeps the panel open";

    host.answerOk = true;
    click (*panel->closeButton);
    EXPECT_EQ (panel->closeResult, 1);

    open ();
    click (post (4));
    click (*panel->setButton);
    host.questions.clear ();
    click (*panel->closeButton);
    EXPECT_TRUE (host.questions.empty ()) << "nothing unsent after SET";
    EXPECT_EQ (panel->closeResult, 1);
}

TEST_F (DirectOutPanel, SetWithTheUnitGoneWarnsAndKeepsTheChangesUnsent)
{
    rackReports ();
    open ();
    click (post (7));
    // From here pairReader returns nullptr.
    host.readerGone = true;
    click (*panel->setButton);
    ASSERT_EQ (host.warnings.size (), 1u);
    EXPECT_EQ (host.warnings[0], PrePostMavn::notRespondingText);
    EXPECT_TRUE (panel->unsentChanges);
    // Waiting for anything still in flight shows that SET put nothing on the link.
    awaitAllSent (rack);
    EXPECT_TRUE (rack.receivedBytes ().empty ());
}

TEST_F (DirectOutPanel, SizeAndLayoutFollowTheMainComponentsWidth)
{
    // 2001 is above 1334 and takes the large layout; 1334 itself keeps the small one.
    for (int width : { 1334, 2001 })
    {
        host.width = width;
        open ();
        const bool large = width > 1334;
        // The large panel, 1551 by 372, is 1.5 times the small one, 1034 by 248.
        EXPECT_EQ (panel->getWidth (), large ? 1551 : 1034);
        EXPECT_EQ (panel->getHeight (), large ? 372 : 248);
        EXPECT_EQ (pre (5).getBounds (),
                   large ? juce::Rectangle<int> (393, 50, 55, 55) : juce::Rectangle<int> (291, 40, 40, 40));
        EXPECT_EQ (panel->setButton->getBounds (),
                   large ? juce::Rectangle<int> (601, 312, 180, 36) : juce::Rectangle<int> (364, 208, 120, 24));
        EXPECT_EQ (panel->allPreCutButton->getButtonText (), "All Pre Cut  ");
        EXPECT_EQ (panel->channelLabels[0]->getName (), "1 ");
        EXPECT_EQ (panel->channelLabels[15]->getName (), "16");
    }
}
} // namespace
