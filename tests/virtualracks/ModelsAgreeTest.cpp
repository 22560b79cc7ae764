// The virtual racks and the unit models must agree: state reports built from
// known knob and switch positions decode back to those positions, and the
// settings packets the models encode set exactly the switches they carry.

#include "VrackFixture.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <array>
#include <memory>

using vrack::UnitType;

namespace
{

std::unique_ptr<Outboard> modelOf (UnitType t)
{
    // Maps each rack type to a default-constructed unit model of the matching class.
    switch (t)
    {
        case UnitType::Zund:
            return std::make_unique<CZund> ();
        case UnitType::Drov:
            return std::make_unique<CDrov> ();
        case UnitType::Mavn:
            return std::make_unique<CMavn> ();
        case UnitType::Tosk:
            return std::make_unique<CTosk> ();
        case UnitType::Pilo:
            return std::make_unique<CPilo> ();
    }
    // Reached only for a value outside the five enumerators listed.
    return nullptr;
}

// A knob's value as the model decoded it, on the rack's byte scale.
int decodedKnob (Outboard& m, UnitType t, int k)
{
    // Gives the value each model decoded for knob k, so the tests can compare it with the byte set
    // on the rack.
    switch (t)
    {
        case UnitType::Tosk:
            return dynamic_cast<CTosk&> (m).getKnobValue (k);
        case UnitType::Pilo:
            return dynamic_cast<CPilo&> (m).getKnobValue (k);
        case UnitType::Mavn:
        {
            auto& v = dynamic_cast<CMavn&> (m);
            // The Mavn stores its levels 22 below the rack byte, so byte 30 decodes as 8. Knob 16
            // is MainMixL and knob 17 MainMixR.
            return 22 + (k < 16 ? v.channels[(std::size_t)k].Level : (k == 16 ? v.MainMixL : v.MainMixR));
        }
        case UnitType::Zund:
        {
            auto& z = dynamic_cast<CZund&> (m);
            const juce::uint8 master[7] = { z.PotCue1_14, z.PotHP, z.Pot2TR, z.PotIMR, z.PotMix, z.PotWidth, z.PotMon };
            if (k < 16)
                return z.channels[(std::size_t)k].Level;
            if (k < 32)
                return z.channels[(std::size_t) (k - 16)].Pan;
            // Knobs 0 to 15 are levels, 16 to 31 pans, and 32 onward the seven master pots in the
            // order fromXilinx fills them.
            return master[k - 32];
        }
        case UnitType::Drov:
            return dynamic_cast<CDrov&> (m).Fast_Attack; // only its continuous control
    }
    return -1;
}

// Every position distinct and inside each model's valid range (25..236).
int knobPosition (int k) { return 30 + (k * 37) % 200; }

} // namespace

class EveryUnitType : public VrackTest, public ::testing::WithParamInterface<UnitType>
{
};

// Test names take the type name from vrack::typeName, so each instance is listed as Zund, Drov and
// so on.
INSTANTIATE_TEST_SUITE_P (Types, EveryUnitType,
                          ::testing::Values (UnitType::Zund, UnitType::Drov, UnitType::Mavn, UnitType::Tosk,
                                             UnitType::Pilo),
                          [] (const auto& info) { return std::string (vrack::typeName (info.param)); });

TEST_P (EveryUnitType, KnobPositionsDecodeBackThroughTheModel)
{
    const auto type = GetParam ();
    auto rack = vrack::addRack ({ type });
    const auto layout = vrack::knobLayout (type);
    const bool drov = type == UnitType::Drov;
    // The Drov has one continuous control, so only its fast-attack knob is set; its other controls
    // keep their factory bytes.
    for (int k = 0; k < layout.count; ++k)
        if (!drov || k == orvane::layout::drovFastAttack)
            rack.setKnob (k, (std::uint8_t)knobPosition (k));

    Host host (rack.path ());
    ASSERT_TRUE (host.isOpen ());
    // The argument is true only for the Zund, here and in every other state call in this file.
    const auto image = host.state (type == UnitType::Zund);
    auto model = modelOf (type);
    // The Drov's fromXilinx result is not required to be true, since only one of its controls is
    // set.
    EXPECT_TRUE (model->fromXilinx (image) || drov);
    EXPECT_TRUE (model->isPowered (image));
    for (int k = 0; k < layout.count; ++k)
    {
        if (drov && k != orvane::layout::drovFastAttack)
            continue;
        EXPECT_EQ (decodedKnob (*model, type, k), knobPosition (k)) << "knob " << k;
    }
}

TEST_P (EveryUnitType, FactoryImageDecodesAsValid)
{
    const auto type = GetParam ();
    auto rack = vrack::addRack ({ type });
    Host host (rack.path ());
    auto model = modelOf (type);
    EXPECT_TRUE (model->fromXilinx (host.state (type == UnitType::Zund)));
}

TEST_F (VrackTest, DrovSteppedControlsReadTheirDetents)
{
    auto rack = vrack::addRack ({ UnitType::Drov });
    // Bytes in the middle of a window of each stepped control.
    const struct
    {
        // Each control reads back the detent whose byte window contains the byte set, so a byte
        // inside a window must give that window's position.
        int control;
        int byte;
        int position;
    } cases[] = {
        { orvane::layout::drovLimitLevel, 180, 2 }, { orvane::layout::drovLimitRecovery, 170, 2 },
        { orvane::layout::drovCompRatio, 196, 2 },  { orvane::layout::drovCompThreshold, 103, 8 },
        { orvane::layout::drovGainMakeup, 47, 5 },  { orvane::layout::drovCompRecovery, 85, 1 },
        { orvane::layout::drovMeter, 128, 1 },
    };
    for (const auto& c : cases)
        rack.setKnob (c.control, (std::uint8_t)c.byte);
    Host host (rack.path ());
    CDrov drov;
    drov.fromXilinx (host.state (false));
    for (const auto& c : cases)
        EXPECT_EQ (drov.getControlValue (c.control), c.position) << "control " << c.control;
}

TEST_F (VrackTest, PairRolesAndIdentityBytesDecode)
{
    const struct
    {
        UnitType type;
        bool primary;
        int master;
    } cases[] = {
        { UnitType::Mavn, true, 1 },
        { UnitType::Mavn, false, 0 },
        { UnitType::Zund, true, 1 },
        { UnitType::Zund, false, 0 },
    };
    for (const auto& c : cases)
    {
        // Reset before each case so the new rack is the only one and its path belongs to this
        // spec.
        vrack::reset ();
        vrack::RackSpec spec { c.type };
        spec.primary = c.primary;
        auto rack = vrack::addRack (spec);
        Host host (rack.path ());
        auto model = modelOf (c.type);
        model->fromXilinx (host.state (c.type == UnitType::Zund));
        EXPECT_EQ (model->Master, c.master) << vrack::typeName (c.type) << (c.primary ? " Primary" : " Secondary");
        EXPECT_EQ (model->model, juce::String (vrack::typeName (c.type)));
    }
}

TEST_F (VrackTest, UnpoweredUnitsFailThePoweredTest)
{
    for (auto type : { UnitType::Tosk, UnitType::Zund })
    {
        vrack::reset ();
        vrack::RackSpec spec { type };
        spec.powered = false;
        auto rack = vrack::addRack (spec);
        Host host (rack.path ());
        auto model = modelOf (type);
        EXPECT_FALSE (model->isPowered (host.state (type == UnitType::Zund))) << vrack::typeName (type);
        // The same rack and model are reused, so only the power flag changes between the two
        // checks.
        rack.setPowered (true);
        EXPECT_TRUE (model->isPowered (host.state (type == UnitType::Zund))) << vrack::typeName (type);
    }
}

// --- settings packets encoded by the models, sent as the readers send them

TEST_F (VrackTest, ToskSettingsPacketSetsItsSwitchesInputAndOrder)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    CTosk wanted;
    wanted.m_SwPad = wanted.m_SwPhase = wanted.m_SwExpander = wanted.m_SwFastRatio = wanted.m_SwDynamics = 1;
    wanted.m_SwHfHiQ = wanted.m_SwInsert = wanted.m_SwIpToMeter = 1;
    wanted.m_SwDI = 1;
    wanted.Proc_Ord_1 = 2;
    wanted.Proc_Ord_2 = 0;
    wanted.Proc_Ord_3 = 1;
    std::array<juce::uint8, 19> packet {};
    wanted.setXilinx (packet);

    Host host (rack.path ());
    // Byte 6 of the image also feeds the switch checks, so those checks depend on the model's
    // packet layout as well as on the rack.
    ASSERT_EQ (host.sendRaw (Bytes (packet.begin (), packet.begin () + 15)), 15); // a Tosk reader sends 15 bytes
    CTosk live;
    live.fromXilinx (host.state (false));
    for (const auto& s : orvane::layout::toskSwitches)
    {
        // An image switch at byte b, bit n travels in packet byte b + 3, bit n; the one exception
        // is a switch in image byte 6, which travels in bit 0 of packet byte 9.
        const int want = (rack.image ()[(std::size_t)s.byte] >> s.bit) & 1;
        EXPECT_EQ (want, (packet[(std::size_t) (s.byte == 6 ? 9 : s.byte + 3)] >> (s.byte == 6 ? 0 : s.bit)) & 1)
            << s.field;
    }
    EXPECT_EQ (live.m_SwPad, 1);
    EXPECT_EQ (live.m_Sw_48V, 0);
    EXPECT_EQ (live.m_SwExpander, 1);
    EXPECT_EQ (live.m_SwFastRatio, 1);
    EXPECT_EQ (live.m_SwHfHiQ, 1);
    EXPECT_EQ (live.m_SwInsert, 1);
    EXPECT_EQ (live.m_SwIpToMeter, 1);
    EXPECT_EQ (live.m_SwDI, 1);
    EXPECT_EQ (live.m_SwLine, 0);
    // Process order values 2 and 1 come back through the rack unchanged.
    EXPECT_EQ (live.Proc_Ord_1, 2);
    EXPECT_EQ (live.Proc_Ord_3, 1);
    EXPECT_EQ (live.getKnobValue (0), 128) << "a settings packet leaves the knobs alone";
}

TEST_F (VrackTest, DrovSettingsPacketSetsItsFiveSwitches)
{
    juce::uint8 CDrov::*const fields[] = { &CDrov::Lim_Fast_Attack_In, &CDrov::Limitor_In, &CDrov::Compressor_In,
                                           &CDrov::Meter_In_In, &CDrov::Meter_Link_In };
    // One switch at a time on a fresh rack each round, so a switch left over from the round before
    // cannot pass for the current one.
    for (int only = 0; only < 5; ++only)
    {
        vrack::reset ();
        auto rack = vrack::addRack ({ UnitType::Drov });
        CDrov wanted;
        wanted.*fields[only] = 1;
        std::array<juce::uint8, 19> packet {};
        wanted.setXilinx (packet);
        Host host (rack.path ());
        host.sendRaw (Bytes (packet.begin (), packet.begin () + 15));
        CDrov live;
        live.fromXilinx (host.state (false));
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ (live.*fields[f], f == only ? 1 : 0) << "switch " << only << " set, looking at " << f;
    }
}

TEST_F (VrackTest, PiloSettingsPacketSetsBothChannels)
{
    auto rack = vrack::addRack ({ UnitType::Pilo });
    CPilo wanted;
    wanted.CH1_EQ_On = wanted.CH1_Lo_Pass_On = wanted.CH1_Hf_Shelf_On = 1;
    wanted.CH2_Hi_Pass_On = wanted.CH2_LF_Shelf_On = 1;
    std::array<juce::uint8, 19> packet {};
    wanted.setXilinx (packet);
    Host host (rack.path ());
    host.sendRaw (Bytes (packet.begin (), packet.begin () + 15));
    CPilo live;
    live.fromXilinx (host.state (false));
    EXPECT_EQ (live.CH1_EQ_On, 1);
    EXPECT_EQ (live.CH1_Lo_Pass_On, 1);
    EXPECT_EQ (live.CH1_Hf_Shelf_On, 1);
    EXPECT_EQ (live.CH1_Hi_Pass_On, 0);
    EXPECT_EQ (live.CH2_Hi_Pass_On, 1);
    EXPECT_EQ (live.CH2_LF_Shelf_On, 1);
    EXPECT_EQ (live.CH2_EQ_On, 0);
}

TEST_F (VrackTest, MavnCutSoloPacketAndDirectOutputsReachTheUnit)
{
    auto rack = vrack::addRack ({ UnitType::Mavn });
    CMavn wanted;
    wanted.channels[0].Cut = 1;
    wanted.channels[8].Cut = 1;
    wanted.channels[15].Solo = 1;
    wanted.CutSoloIn = 1;
    std::array<juce::uint8, 19> packet {};
    // setXilinxCutSolo carries cut, solo and CutSoloIn; Pfl and DO reach the unit through the
    // separate 0x0F command after it.
    wanted.setXilinxCutSolo (packet);
    Host host (rack.path ());
    host.sendRaw (Bytes (packet.begin (), packet.begin () + 15));
    // Direct outputs: Pfl of channel 2 and 9, DO of channel 16.
    host.send ({ 0x0F, 5, 3, 0x02, 0x01, 0x00, 0x80, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD, 0xCD });

    CMavn live;
    live.fromXilinx (host.state (false));
    for (int c = 0; c < 16; ++c)
    {
        const auto& ch = live.channels[(std::size_t)c];
        EXPECT_EQ (ch.Cut, c == 0 || c == 8 ? 1 : 0) << "channel " << c + 1;
        EXPECT_EQ (ch.Solo, c == 15 ? 1 : 0) << "channel " << c + 1;
        EXPECT_EQ (ch.Pfl, c == 1 || c == 8 ? 1 : 0) << "channel " << c + 1;
        EXPECT_EQ (ch.DO, c == 15 ? 1 : 0) << "channel " << c + 1;
    }
    EXPECT_EQ (live.CutSoloIn, 1);
}

TEST_F (VrackTest, ZundSettingsPacketSetsChannelsSwitchesAndMonitor)
{
    auto rack = vrack::addRack ({ UnitType::Zund });
    Host host (rack.path ());
    CZund wanted;
    wanted.fromXilinx (host.state (true)); // takes the unit's header byte, as the link does
    wanted.channels[0].Cue = 1;
    wanted.channels[7].Cut = 1;
    wanted.channels[12].Solo = 1;
    wanted.SwAltSpk_On = wanted.SwW_On = wanted.Summing_On = wanted.SwINS_On = 1;
    // Main mix off and the 12 input on, so the monitor byte must carry 0x40 and the rack must
    // report main mix off.
    wanted.Monitor_Main_Mix_On = 0;
    wanted.Monitor_12_On = 1;
    std::array<juce::uint8, 19> packet {};
    wanted.setXilinx (packet);
    host.sendRaw (Bytes (packet.begin (), packet.end ())); // a Zund reader sends 19 bytes

    CZund live;
    live.fromXilinx (host.state (true));
    EXPECT_EQ (live.channels[0].Cue, 1);
    EXPECT_EQ (live.channels[1].Cue, 0);
    EXPECT_EQ (live.channels[7].Cut, 1);
    EXPECT_EQ (live.channels[12].Solo, 1);
    EXPECT_EQ (live.SwAltSpk_On, 1);
    EXPECT_EQ (live.SwW_On, 1);
    EXPECT_EQ (live.Summing_On, 1);
    EXPECT_EQ (live.SwINS_On, 1);
    EXPECT_EQ (live.SwCutSolo_On, 0);
    EXPECT_EQ (live.Monitor_12_On, 1);
    EXPECT_EQ (live.Monitor_Main_Mix_On, 0);
    EXPECT_EQ (live.channels[0].Level, 128) << "a settings packet leaves the knobs alone";
}

// --- images built by the models' own encoders travel through the rack whole

namespace
{

// A model of the type with every kind of field away from its default.
std::unique_ptr<Outboard> filledModel (UnitType t)
{
    auto m = modelOf (t);
    // Model text is part of the store text compared below, so it must match on both sides.
    m->model = vrack::typeName (t);
    switch (t)
    {
        case UnitType::Tosk:
        {
            auto& x = dynamic_cast<CTosk&> (*m);
            for (int k = 0; k < 22; ++k)
                *x.knobField (k) = (juce::uint8) (30 + 9 * k);
            x.m_Sw_48V = x.m_SwHLPFilter = x.m_SwThreshLink = x.m_SwLfGainShelf = x.m_SwEqToSideChain = 1;
            x.m_SwLine = 0;
            x.m_SwMic = 1;
            x.Proc_Ord_1 = 1;
            x.Proc_Ord_2 = 2;
            break;
        }
        case UnitType::Pilo:
        {
            auto& x = dynamic_cast<CPilo&> (*m);
            for (int k = 0; k < 26; ++k)
                *x.knobField (k) = (juce::uint8) (30 + 7 * k);
            x.CH1_EQ_On = x.CH1_Hf_Shelf_On = x.CH2_Lf_Q_On = x.CH2_Hi_Pass_On = 1;
            break;
        }
        case UnitType::Drov:
        {
            auto& x = dynamic_cast<CDrov&> (*m);
            // Eight controls written through controlField: seven are detent positions and one is a
            // continuous value (140).
            const int positions[8] = { 5, 2, 140, 3, 9, 6, 1, 2 };
            for (int c = 0; c < 8; ++c)
                *x.controlField (c) = (juce::uint8)positions[c];
            x.Limitor_In = x.Meter_Link_In = 1;
            break;
        }
        case UnitType::Mavn:
        {
            auto& x = dynamic_cast<CMavn&> (*m);
            for (int i = 0; i < 16; ++i)
            {
                auto& c = x.channels[(std::size_t)i];
                c.Level = (juce::uint8) (10 * i + 3);
                c.Cut = i % 3 == 0;
                c.Solo = i % 5 == 1;
                c.Pfl = i % 4 == 2;
                c.DO = i % 7 == 3;
            }
            x.CutSoloIn = 1;
            x.MainMixL = 150;
            x.MainMixR = 7;
            // A non-default role, so Master must also survive the round trip.
            x.Master = rolePrimary;
            break;
        }
        case UnitType::Zund:
        {
            auto& x = dynamic_cast<CZund&> (*m);
            for (int i = 0; i < 16; ++i)
            {
                auto& c = x.channels[(std::size_t)i];
                c.Channel = (juce::uint8) (i + 1);
                c.Level = (juce::uint8) (30 + 10 * i);
                c.Pan = (juce::uint8) (200 - 8 * i);
                c.Cue = i % 2;
                c.Cut = i % 3 == 0;
                c.Solo = i % 5 == 4;
            }
            x.PotCue1_14 = 40;
            x.PotWidth = 210;
            x.SwAltSpk_On = x.SwHPMon_On = x.SwINS_On = x.Ins_Sum_n_Diff_On = 1;
            x.Monitor_Main_Mix_On = 0;
            x.Monitor_2TR_On = 1;
            x.Master = rolePrimary;
            // fromXilinx decodes role and model only when the header nibble is 1, so the encoded
            // image must carry it for Master to come back.
            x.headerNibble = 1;
            break;
        }
    }
    return m;
}

void encodeImage (const Outboard& m, UnitType t, RegisterImage& image)
{
    switch (t)
    {
        case UnitType::Tosk:
            // Each encoder writes into an image that starts as the factory image, so bytes it does
            // not write keep their factory values.
            dynamic_cast<const CTosk&> (m).toRegisterImage (image);
            break;
        case UnitType::Pilo:
            dynamic_cast<const CPilo&> (m).toRegisterImage (image);
            break;
        case UnitType::Drov:
            dynamic_cast<const CDrov&> (m).toRegisterImage (image);
            break;
        case UnitType::Mavn:
            dynamic_cast<const CMavn&> (m).toRegisterImage (image);
            break;
        case UnitType::Zund:
            dynamic_cast<const CZund&> (m).toRegisterImage (image);
            break;
    }
}

// The model as its store element and channel elements would hold it.
juce::String storeText (const Outboard& m, UnitType t)
{
    juce::XmlElement unit ("Unit");
    m.SaveXML (&unit);
    // Mavn and Zund keep per-channel state in child elements, so they are added to the comparison;
    // release hands each child to unit, which owns it from then on.
    if (t == UnitType::Mavn)
        for (const auto& c : dynamic_cast<const CMavn&> (m).channels)
            unit.addChildElement (c.getXml ().release ());
    if (t == UnitType::Zund)
        for (const auto& c : dynamic_cast<const CZund&> (m).channels)
            unit.addChildElement (c.getChanXml ().release ());
    // Single-line text, so two models compare as plain strings.
    return unit.toString (juce::XmlElement::TextFormat ().singleLine ());
}

} // namespace

TEST_P (EveryUnitType, ImageBuiltByTheModelComesBackWhole)
{
    const auto type = GetParam ();
    const auto wanted = filledModel (type);
    vrack::RackSpec spec (type);
    // The rack serves the image built by the model's encoder rather than its own state, so the
    // test covers the encoder, the rack and the decoder in one pass.
    spec.useImage = true;
    spec.image = vrack::factoryImage (type, true);
    encodeImage (*wanted, type, spec.image);
    auto rack = vrack::addRack (spec);

    Host host (rack.path ());
    auto live = modelOf (type);
    live->model = vrack::typeName (type); // the Tosk and Drov decoders leave the model text alone
    EXPECT_TRUE (live->fromXilinx (host.state (type == UnitType::Zund)));
    // Comparing the full store text checks every saved field at once, as well as the channel
    // children.
    EXPECT_EQ (storeText (*live, type), storeText (*wanted, type));
}
