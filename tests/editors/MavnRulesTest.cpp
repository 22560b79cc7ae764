// The Mavn editor's decisions and the fader bank's geometry as plain code:
// level limits and matching, what the tick sends and shows in and outside a
// run, the lamp and direct-output faces, the direct-output packet, the V2
// Fader scale law and the fader-bank quads.

#include "editors/layout/AtlasLayout.h"
#include "editors/overlay/FaderBank.h"
#include "editors/recall/MavnRun.h"
#include "units/CMavn.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// Every parameterised suite here names its instances after the case's name field.
auto byName = [] (const auto& info) { return std::string (info.param.name); };

// ---- Fader comparison ------------------------------------------------------------------

struct FaderCase
{
    // The expected marker and cap are levels after limiting, so a stored 250 appears as 214.
    const char* name;
    int stored, live;
    bool running, showFromStore;
    bool shown;
    int marker, cap;
};

class MavnFaderPlan : public ::testing::TestWithParam<FaderCase>
{
};

TEST_P (MavnFaderPlan, EachFaderShowsWhatTheTickDecides)
{
    const auto& c = GetParam ();
    for (int k : { 0, 15, 16, 17 }) // a channel at each end and both mains
    {
        // Only fader k is set; every other fader is 0 against 0, so it matches and allMatch
        // depends on fader k alone.
        mavn::Levels stored {}, live {};
        stored[(size_t)k] = c.stored;
        live[(size_t)k] = c.live;
        const auto plan = mavn::planFaders (stored, live, c.running, c.showFromStore);
        const auto& f = plan.faders[(size_t)k];
        EXPECT_EQ (f.shown, c.shown) << "fader " << k;
        EXPECT_EQ (f.marker, c.marker) << "fader " << k;
        EXPECT_EQ (f.cap, c.cap) << "fader " << k;
        // Only the faders of a run take part in completion.
        EXPECT_EQ (plan.allMatch, !c.running || !c.shown) << "fader " << k;
    }
}

// During a run a fader within one step of the store is hidden, and levels above 214 are limited
// first: stored 250 becomes 214, so a live 214 matches and a live 212, two steps off, is shown.
// Outside a run every fader is shown, its cap at the live level from the unit or at the stored
// level from the store.
INSTANTIATE_TEST_SUITE_P (
    Levels, MavnFaderPlan,
    ::testing::Values (FaderCase { "runEqualIsHidden", 100, 100, true, false, false, 100, 100 },
                       FaderCase { "runOneAboveIsHidden", 100, 101, true, false, false, 100, 101 },
                       FaderCase { "runOneBelowIsHidden", 100, 99, true, false, false, 100, 99 },
                       FaderCase { "runTwoAboveIsShown", 100, 102, true, false, true, 100, 102 },
                       FaderCase { "runTwoBelowIsShown", 100, 98, true, false, true, 100, 98 },
                       FaderCase { "runStored250CountsAs214", 250, 214, true, false, false, 214, 214 },
                       FaderCase { "runStored250Against212IsShown", 250, 212, true, false, true, 214, 212 },
                       FaderCase { "idleFromUnitShowsTheLiveCap", 80, 120, false, false, true, 80, 120 },
                       FaderCase { "idleFromStoreShowsTheStoredCap", 80, 120, false, true, true, 80, 80 },
                       FaderCase { "idleFromStoreLimitsTheCap", 255, 0, false, true, true, 214, 214 },
                       FaderCase { "idleMatchingFaderStaysShown", 90, 90, false, false, true, 90, 90 }),
    byName);

TEST (MavnFaderPlan, OneMainFaderOffHoldsUpCompletion)
{
    // Every fader is one step above the store, which still matches; moving the right main to three
    // steps off blocks completion on its own and shows only that fader.
    mavn::Levels stored {}, live {};
    stored.fill (120);
    live.fill (121);
    EXPECT_TRUE (mavn::planFaders (stored, live, true, false).allMatch);
    live[17] = 123;
    const auto plan = mavn::planFaders (stored, live, true, false);
    EXPECT_FALSE (plan.allMatch);
    EXPECT_TRUE (plan.faders[17].shown);
    EXPECT_FALSE (plan.faders[16].shown);
}

TEST (MavnLevels, AModelsLevelsComeLimitedInFaderOrder)
{
    // Channels get 0, 10 and so on up to 140; channel 16's 250 and the right main's 255 are both
    // limited to 214 and the left main's 7 passes, with the mains at indices 16 and 17 after the
    // channels.
    CMavn m;
    for (int k = 0; k < 16; ++k)
        m.channels[(size_t)k].Level = (juce::uint8) (10 * k);
    m.channels[15].Level = 250;
    m.MainMixL = 7;
    m.MainMixR = 255;
    const auto levels = mavn::levelsOf (m);
    EXPECT_EQ (levels[0], 0);
    EXPECT_EQ (levels[14], 140);
    EXPECT_EQ (levels[15], 214);
    EXPECT_EQ (levels[16], 7);
    EXPECT_EQ (levels[17], 214);
}

// ---- Armed packets ---------------------------------------------------------------------

struct PacketCase
{
    const char* name;
    bool running, cutSolo, directOut;
    std::vector<mavn::Packet> sent;
};

class MavnArmedPackets : public ::testing::TestWithParam<PacketCase>
{
};

TEST_P (MavnArmedPackets, OnlyARunSendsAndCutSoloGoesFirst)
{
    const auto& c = GetParam ();
    // packetsDue returns a count and an order array; only the first count entries are compared.
    const auto plan = mavn::packetsDue (c.running, c.cutSolo, c.directOut);
    ASSERT_EQ (plan.count, (int)c.sent.size ());
    for (int i = 0; i < plan.count; ++i)
        EXPECT_EQ (plan.order[i], c.sent[(size_t)i]) << i;
}

using P = mavn::Packet;
INSTANTIATE_TEST_SUITE_P (Arming, MavnArmedPackets,
                          ::testing::Values (PacketCase { "bothArmed", true, true, true, { P::cutSolo, P::directOut } },
                                             PacketCase { "cutSoloOnly", true, true, false, { P::cutSolo } },
                                             PacketCase { "directOutOnly", true, false, true, { P::directOut } },
                                             PacketCase { "nothingArmed", true, false, false, {} },
                                             PacketCase { "outsideARunNothing", false, true, true, {} }),
                          byName);

TEST (MavnArmedPackets, ASameRoleZundDisarmsCutSoloOnly)
{
    // The flag says whether a Zund of the Mavn's role is attached; with one, cut/solo is not
    // armed.
    EXPECT_TRUE (mavn::cutSoloArmed (false));
    EXPECT_FALSE (mavn::cutSoloArmed (true));
}

// ---- Faces -----------------------------------------------------------------------------

struct LampCase
{
    const char* name;
    bool cutSoloIn, solo, cut, anySolo;
    mavn::LampFace face;
};

class MavnLamp : public ::testing::TestWithParam<LampCase>
{
};

TEST_P (MavnLamp, FaceFollowsTheCutSoloMode)
{
    const auto& c = GetParam ();
    // In solo mode only solos count: the soloed channel is amber, the others are red while any
    // channel is soloed and white otherwise. In cut mode only the channel's own cut counts, red
    // when cut.
    const auto face = mavn::channelLamp (c.cutSoloIn, c.solo, c.cut, c.anySolo);
    EXPECT_EQ (face.displayState, c.face.displayState);
    EXPECT_EQ (face.overlayFace, c.face.overlayFace);
}

// Each face pairs the component lamp's displayState with the overlay face index.
constexpr mavn::LampFace white { 0, 0 }, amber { 2, 1 }, red { 5, 2 };
INSTANTIATE_TEST_SUITE_P (Faces, MavnLamp,
                          ::testing::Values (LampCase { "soloModeSoloedIsAmber", true, true, false, true, amber },
                                             LampCase { "soloModeOthersSoloedIsRed", true, false, false, true, red },
                                             LampCase { "soloModeNoSoloIsWhite", true, false, false, false, white },
                                             LampCase { "soloModeIgnoresCut", true, false, true, false, white },
                                             LampCase { "cutModeCutIsRed", false, false, true, false, red },
                                             LampCase { "cutModeUncutIsWhite", false, false, false, false, white },
                                             LampCase { "cutModeIgnoresSolo", false, true, false, true, white }),
                          byName);

TEST (MavnLamp, AModelsLampsWithOneSoloAndTheMaster)
{
    // In solo mode channel 3 is soloed, so it is amber and the 15 others are red, channel 6 too,
    // whose cut is ignored; the master at index 16 is amber. In cut mode channel 6 alone is red
    // and the master is white.
    CMavn m;
    m.CutSoloIn = 1;
    m.channels[2].Solo = 1;
    m.channels[5].Cut = 1;
    const auto lamps = mavn::lampsOf (m);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (lamps[(size_t)k], k == 2 ? amber : red) << "channel " << k + 1;
    EXPECT_EQ (lamps[16], amber);

    m.CutSoloIn = 0;
    const auto cutLamps = mavn::lampsOf (m);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (cutLamps[(size_t)k], k == 5 ? red : white) << "channel " << k + 1;
    EXPECT_EQ (cutLamps[16], white);
}

TEST (MavnDirectOutFace, PreHidesCutAndPostShowsItByItsFlag)
{
    using F = mavn::DirectOutFace;
    // The first flag decides the face: false gives 5 in the first field and false in the last,
    // true gives 4 in the second field and true in the last; the second flag puts 5 in the third
    // field either way.
    EXPECT_EQ (mavn::directOutFace (false, false), (F { 5, 0, 0, false }));
    EXPECT_EQ (mavn::directOutFace (false, true), (F { 5, 0, 5, false }));
    EXPECT_EQ (mavn::directOutFace (true, false), (F { 0, 4, 0, true }));
    EXPECT_EQ (mavn::directOutFace (true, true), (F { 0, 4, 5, true }));
}

// ---- The direct-output packet ----------------------------------------------------------

TEST (MavnDirectOutPacket, MasksGoToBytesFourToSevenAfterTheSubCode)
{
    // The 0x77 fill and the 0xFF in byte 2 show which bytes the writer touches: bytes 0 and 14
    // keep the fill, byte 2 comes back as zero, and bytes 4 to 7 hold the masks, channels 1 and 9
    // as 0x01 and channel 16 as 0x80 in byte 7.
    CMavn m;
    m.channels[0].Pfl = 1;
    m.channels[8].Pfl = 1;
    m.channels[15].DO = 1;
    unsigned char packet[32];
    std::fill (std::begin (packet), std::end (packet), (unsigned char)0x77);
    packet[2] = 0xFF;
    mavn::writeDirectOutputPacket (packet, mavn::directOutMasksOf (m));
    const unsigned char expected[]
        = { 0x77, 0x0F, 0x00, 0x03, 0x01, 0x01, 0x00, 0x80, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0x77 };
    for (int i = 0; i < (int)sizeof expected; ++i)
        EXPECT_EQ (packet[i], expected[i]) << "byte " << i;
}

// ---- The V2 Fader scale law and the fader-bank quads -----------------------------------

struct LawCase
{
    const char* name;
    int level;
    bool law;
    float tenths, top;
};

class FaderScaleLaw : public ::testing::TestWithParam<LawCase>
{
};

TEST_P (FaderScaleLaw, LevelsLandWhereTheLawPutsThem)
{
    const auto& c = GetParam ();
    // levelTop maps tenths onto the overlay's height as -0.54 + tenths * 0.000535: 2140 tenths
    // give 0.6049, and linear level 10's 100 tenths give -0.4865.
    EXPECT_NEAR (overlay::scaledTenths (c.level, c.law), c.tenths, 0.01f);
    EXPECT_NEAR (overlay::levelTop (c.level, c.law), c.top, 0.0001f);
}

// The law spreads levels 0 to 10 over 0 to 230 tenths, so level 5 lands half way at 115, and it
// holds at 2140 from level 214 up. Linear is ten tenths per level with no hold, so 250 reaches
// 2500 and a top of 0.7975.
INSTANTIATE_TEST_SUITE_P (Levels, FaderScaleLaw,
                          ::testing::Values (LawCase { "lawLevel0", 0, true, 0.0f, -0.54f },
                                             LawCase { "lawLevel10", 10, true, 230.0f, -0.41695f },
                                             LawCase { "lawLevel98", 98, true, 1090.0f, 0.04315f },
                                             LawCase { "lawLevel214", 214, true, 2140.0f, 0.6049f },
                                             LawCase { "lawLevel250HeldAtTheTop", 250, true, 2140.0f, 0.6049f },
                                             LawCase { "lawLevel5WithinTheFirstSegment", 5, true, 115.0f, -0.478475f },
                                             LawCase { "linearLevel0", 0, false, 0.0f, -0.54f },
                                             LawCase { "linearLevel10", 10, false, 100.0f, -0.4865f },
                                             LawCase { "linearLevel98", 98, false, 980.0f, -0.0157f },
                                             LawCase { "linearLevel214", 214, false, 2140.0f, 0.6049f },
                                             LawCase { "linearLevel250KeepsRising", 250, false, 2500.0f, 0.7975f }),
                          byName);

TEST (FaderBankQuads, CapsMarkersAndLampsSitOnTheirColumns)
{
    // Channel 1 at the left edge of the pitch, channel 5 one group further.
    const auto cap0 = overlay::capQuad (0, 214, true);
    // A cap is 0.15 wide and 0.39 tall with its top at its level's top; columns step by 0.0829,
    // channel 5 at index 4 adds a further 0.011 and the right main 0.238.
    EXPECT_NEAR (cap0.left, -0.861f, 1e-5f);
    EXPECT_NEAR (cap0.right, -0.711f, 1e-5f);
    EXPECT_NEAR (cap0.top, 0.6049f, 1e-4f);
    EXPECT_NEAR (cap0.bottom, 0.6049f - 0.39f, 1e-4f);
    EXPECT_FLOAT_EQ (cap0.uLeft, 0.375f);
    EXPECT_FLOAT_EQ (cap0.vTop, 0.5f);
    EXPECT_FLOAT_EQ (cap0.vBottom, 0.375f);

    EXPECT_NEAR (overlay::capQuad (4, 0, true).left, 0.0829f * 4 + 0.011f - 0.861f, 1e-5f);
    // The mains use the red-line cap and sit further right.
    const auto mainR = overlay::capQuad (17, 0, true);
    EXPECT_NEAR (mainR.left, 0.0829f * 17 + 0.238f - 0.861f, 1e-5f);
    EXPECT_FLOAT_EQ (mainR.uLeft, 0.5f);
    EXPECT_FLOAT_EQ (mainR.uRight, 0.625f);

    // A marker is 0.075 wide and 0.023 tall with its top 0.132 below its level's top; level 98
    // under the law puts the top at 0.04315 - 0.132.
    const auto marker = overlay::markerQuad (16, 98, true);
    EXPECT_NEAR (marker.left, 0.0829f * 16 + 0.187f - 0.8475f, 1e-5f);
    EXPECT_NEAR (marker.right - marker.left, 0.075f, 1e-5f);
    EXPECT_NEAR (marker.top, 0.04315f - 0.132f, 1e-4f);
    EXPECT_NEAR (marker.top - marker.bottom, 0.023f, 1e-5f);
    EXPECT_FLOAT_EQ (marker.vTop, 0.45654296875f);

    // Face 1 takes the atlas span from 0.125 to 0.225, and this lamp spans 0.51 to 0.8 in height.
    const auto master = overlay::lampQuad (16, 1);
    EXPECT_NEAR (master.left, 0.0829f * 16 + 0.046f - 0.84f, 1e-5f);
    EXPECT_FLOAT_EQ (master.uLeft, 0.125f);
    EXPECT_FLOAT_EQ (master.uRight, 0.225f);
    EXPECT_FLOAT_EQ (master.top, 0.8f);
    EXPECT_FLOAT_EQ (master.bottom, 0.51f);
    // An unknown face is drawn white.
    EXPECT_FLOAT_EQ (overlay::lampQuad (3, 7).uLeft, 0.0f);
}

TEST (FaderBankQuads, AFrameDrawsPanelShownMarkersShownCapsThenEveryLamp)
{
    // Only channel 3's marker and the caps of channel 3 and the left main are shown, so the frame
    // holds one panel, one marker, two caps and 17 lamps, 21 quads of four vertices each.
    overlay::FaderBankFrame f;
    f.markerShown[2] = true;
    f.capShown[2] = f.capShown[16] = true;
    f.storedLevel[2] = 50;
    f.unitLevel[2] = 60;
    std::vector<overlay::Vertex> v;
    std::vector<overlay::Indexes> i;
    overlay::buildFaderBank (f, v, i);
    ASSERT_EQ (i.size (), 1u + 1u + 2u + 17u);
    ASSERT_EQ (v.size (), 4 * i.size ());
    // The panel covers the overlay; its picture is the atlas's bottom band.
    EXPECT_FLOAT_EQ (v[0].x, -1.0f);
    EXPECT_FLOAT_EQ (v[0].y, 1.0f);
    EXPECT_FLOAT_EQ (v[0].v, atlas::faderPanel.v1);
    // Then the marker, then the caps (so a cap covers its marker), each as
    // four vertices with the index pattern n, n+1, n+2, n, n+2, n+3.
    EXPECT_FLOAT_EQ (v[4].u, atlas::targetMarker.u0);
    // Quads run panel, marker, channel 3's cap, left main's cap, so vertices 8 to 11 belong to the
    // first cap and vertex 12 starts the main cap.
    EXPECT_FLOAT_EQ (v[8].u, atlas::channelCap.u0);
    EXPECT_FLOAT_EQ (v[12].u, atlas::mainCap.u0);
    EXPECT_EQ (i[2].i[0], 8u);
    EXPECT_EQ (i[2].i[5], 11u);
    // The cap sits at the unit level 60 and the marker at the stored level 50, 0.132 lower.
    EXPECT_NEAR (v[8].y, overlay::levelTop (60, true), 1e-6f);
    EXPECT_NEAR (v[4].y, overlay::levelTop (50, true) - 0.132f, 1e-6f);
}
} // namespace
