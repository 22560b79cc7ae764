/*
 * Checks all five unit models through three round trips: a random register image decoded and
 * re-encoded keeps its switch bits, a random model written to an image decodes back to itself, and
 * a random model saved as XML text loads back the same. A last test offers legacy lines to every
 * model and checks that at most one accepts each. Models are compared by xmlForm, and the random
 * models come from the kinds table, with fixed seeds so a failing round repeats on every run.
 */
#include "UnitTestHelpers.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// Rounds per test, and per kind in the table-driven tests.
constexpr int rounds = 500;

// Uniform over lo..hi inclusive: nextInt(n) returns 0..n-1, so rnd(r, 22, 236) is 22 +
// nextInt(215).
juce::uint8 rnd (juce::Random& r, int lo, int hi) { return (juce::uint8) (lo + r.nextInt (hi - lo + 1)); }

} // namespace

// Whatever state a unit reports, the settings packet built from the decoded
// model carries the same switch bits back.
TEST (DecodeEncode, SwitchBitsSurviveForRandomImages)
{
    juce::Random random (20261214);
    for (int round = 0; round < rounds; ++round)
    {
        const auto image = unittest::randomImage (random);
        SCOPED_TRACE (round);

        CTosk tosk;
        tosk.fromXilinx (image);
        juce::uint8 tp[19];
        tosk.setXilinx (tp);
        // Bit 2 of bytes 3 and 5 does not reach the packet; byte 4 passes whole.
        EXPECT_EQ (tp[6], image[3] & ~0x04);
        EXPECT_EQ (tp[7], image[4]);
        EXPECT_EQ (tp[8], image[5] & ~0x04);
        EXPECT_EQ (tp[9], image[6] & 1);
        const int inputCode[4] = { 0, 1, 2, 0 }; // no input goes out as Line
        EXPECT_EQ (tp[10], inputCode[image[12] & 3]);
        EXPECT_EQ (tp[11], image[13]);
        EXPECT_EQ (tp[12], image[14]);
        EXPECT_EQ (tp[13], image[15]);

        CDrov drov;
        drov.fromXilinx (image);
        juce::uint8 dp[14] = {};
        drov.setXilinx (dp);
        const int b4 = image[4];
        // Bits 0 to 2 pass straight, image bit 3 lands in bit 7 and bit 7 in bit 3: b4 = 0x89
        // gives 0x70 | 0x01 | 0x80 | 0x08 = 0xF9.
        EXPECT_EQ (dp[7], 0x70 | (b4 & 0x07) | ((b4 >> 3) & 1) << 7 | ((b4 >> 7) & 1) << 3);

        CPilo pilo;
        pilo.fromXilinx (image);
        juce::uint8 pp[14] = {};
        pilo.setXilinx (pp);
        // Bit 7 carries no Pilo switch and is dropped.
        EXPECT_EQ (pp[6], image[3] & 0x7F);
        EXPECT_EQ (pp[7], image[4] & 0x7F);

        CMavn mavn;
        mavn.fromXilinx (image);
        juce::uint8 mp[14] = {};
        mavn.setXilinxCutSolo (mp);
        // Image bytes 3 to 6 return in bytes 6 to 9, and only bit 0 of byte 7 returns.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (mp[6 + i], image[(std::size_t) (3 + i)]);
        EXPECT_EQ (mp[10], image[7] & 1);

        CZund zund;
        zund.fromXilinx (image);
        juce::uint8 zp[19] = {};
        zund.setXilinx (zp);
        // Zund returns byte 0, bytes 6 to 11, byte 12, and only the high nibble of byte 13.
        EXPECT_EQ (zp[3], image[0]);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (zp[9 + i], image[(std::size_t) (6 + i)]);
        EXPECT_EQ (zp[15], image[12]);
        EXPECT_EQ (zp[16], image[13] & 0xF0);
    }
}

namespace
{

// The model's whole XML form (unit element, and the channel elements of the
// sixteen-channel units), for comparing two models.
std::string xmlForm (const Outboard& m)
{
    juce::XmlElement e ("Unit");
    m.SaveXML (&e);
    std::string s = unittest::attributeText (e);
    // Each channel element follows after a bar in channel order, so a difference in any channel
    // changes the string.
    if (auto* mavn = dynamic_cast<const CMavn*> (&m))
        for (const auto& c : mavn->channels)
            s += "|" + unittest::attributeText (*c.getXml ());
    if (auto* zund = dynamic_cast<const CZund*> (&m))
        for (const auto& c : zund->channels)
            s += "|" + unittest::attributeText (*c.getChanXml ());
    return s;
}

// Switches are 0 or 1, exactly one input switch is set, the 22 knobs stay in 22..236, and the
// order bytes take any byte.
std::unique_ptr<CTosk> randomTosk (juce::Random& r)
{
    auto t = std::make_unique<CTosk> ();
    for (auto f : { &CTosk::m_SwPad,        &CTosk::m_Sw_48V,          &CTosk::m_SwPhase,       &CTosk::m_Filt2SC,
                    &CTosk::m_SwLPFilter,   &CTosk::m_SwHLPFilter,     &CTosk::m_SwExpander,    &CTosk::m_SwHardKnee,
                    &CTosk::m_SwThreshKey,  &CTosk::m_SwThreshLink,    &CTosk::m_SwFastRange,   &CTosk::m_SwFastRatio,
                    &CTosk::m_SwInvRelease, &CTosk::m_SwAutoRelease,   &CTosk::m_SwLfGainShelf, &CTosk::m_SwHfGainShelf,
                    &CTosk::m_SwLfHiQ,      &CTosk::m_SwHfHiQ,         &CTosk::m_SwDynamics,    &CTosk::m_SwEQ,
                    &CTosk::m_SwInsert,     &CTosk::m_SwEqToSideChain, &CTosk::m_SwIpToMeter })
        (*t).*f = rnd (r, 0, 1);
    const int input = r.nextInt (4);
    t->m_SwLine = input == 0;
    t->m_SwMic = input == 1;
    t->m_SwDI = input == 2;
    t->m_SwNone = input == 3;
    for (int k = 0; k < 22; ++k)
        *t->knobField (k) = rnd (r, 22, 236);
    t->Proc_Ord_1 = rnd (r, 0, 255);
    t->Proc_Ord_2 = rnd (r, 0, 255);
    t->Proc_Ord_3 = rnd (r, 0, 255);
    return t;
}

// Each control gets a position from 0 up to its own last step.
std::unique_ptr<CDrov> randomDrov (juce::Random& r)
{
    auto d = std::make_unique<CDrov> ();
    for (int c = 0; c < orvane::layout::drovControlCount; ++c)
        *d->controlField (c) = rnd (r, 0, orvane::layout::drovMaxPosition[c]);
    for (auto f : { &CDrov::Lim_Fast_Attack_In, &CDrov::Limitor_In, &CDrov::Compressor_In, &CDrov::Meter_In_In,
                    &CDrov::Meter_Link_In })
        (*d).*f = rnd (r, 0, 1);
    return d;
}

// model is set the way the decode sets it; the name stays empty.
std::unique_ptr<CPilo> randomPilo (juce::Random& r)
{
    auto p = std::make_unique<CPilo> ();
    p->model = "Pilo";
    for (auto f : { &CPilo::CH1_EQ_On, &CPilo::CH1_Hi_Pass_On, &CPilo::CH1_Lo_Pass_On, &CPilo::CH1_Lf_Q_On,
                    &CPilo::CH1_LF_Shelf_On, &CPilo::CH1_Hf_Q_On, &CPilo::CH1_Hf_Shelf_On, &CPilo::CH2_EQ_On,
                    &CPilo::CH2_Hi_Pass_On, &CPilo::CH2_Lo_Pass_On, &CPilo::CH2_Lf_Q_On, &CPilo::CH2_LF_Shelf_On,
                    &CPilo::CH2_Hf_Q_On, &CPilo::CH2_Hf_Shelf_On })
        (*p).*f = rnd (r, 0, 1);
    for (int k = 0; k < 26; ++k)
        *p->knobField (k) = rnd (r, 22, 236);
    return p;
}

// Levels fall in 0..214 and the header nibble spans all sixteen values; channel numbers keep their
// defaults.
std::unique_ptr<CMavn> randomMavn (juce::Random& r)
{
    auto m = std::make_unique<CMavn> ();
    m->model = "Mavn";
    m->Master = r.nextInt (2);
    m->headerNibble = r.nextInt (16);
    for (auto& c : m->channels)
    {
        c.Cut = rnd (r, 0, 1);
        c.Solo = rnd (r, 0, 1);
        c.Pfl = rnd (r, 0, 1);
        c.DO = rnd (r, 0, 1);
        c.Level = rnd (r, 0, 214);
    }
    m->CutSoloIn = rnd (r, 0, 1);
    m->MainMixL = rnd (r, 0, 214);
    m->MainMixR = rnd (r, 0, 214);
    return m;
}

std::unique_ptr<CZund> randomZund (juce::Random& r)
{
    auto z = std::make_unique<CZund> ();
    z->model = "Zund";
    z->Master = r.nextInt (2);
    // Fixed at 1, the nibble that the image test forces into byte 1.
    z->headerNibble = 1;
    z->headerByte = r.nextInt (256);
    for (int i = 0; i < 16; ++i)
    {
        auto& c = z->channels[(std::size_t)i];
        c.Channel = (juce::uint8) (i + 1);
        c.Cue = rnd (r, 0, 1);
        c.Cut = rnd (r, 0, 1);
        c.Solo = rnd (r, 0, 1);
        // Zund levels and pans span 25..238.
        c.Level = rnd (r, 25, 238);
        c.Pan = rnd (r, 25, 238);
    }
    for (auto f : { &CZund::PotCue1_14, &CZund::PotHP, &CZund::Pot2TR, &CZund::PotIMR, &CZund::PotMix, &CZund::PotWidth,
                    &CZund::PotMon })
        (*z).*f = rnd (r, 0, 255);
    for (auto f :
         { &CZund::SwAltSpk_On, &CZund::Sw2TRtoCUE_On, &CZund::SwCutSolo_On, &CZund::SwHPMon_On, &CZund::Sw2TRMix_On,
           &CZund::SwINSMix_On, &CZund::SwINS_On, &CZund::SwW_On, &CZund::Summing_On, &CZund::Ins_Sum_n_Diff_On })
        (*z).*f = rnd (r, 0, 1);
    // Exactly one monitor source is on.
    const int monitor = r.nextInt (4);
    z->Monitor_2TR_On = monitor == 0;
    z->Monitor_12_On = monitor == 1;
    z->Monitor_iMon_On = monitor == 2;
    z->Monitor_Main_Mix_On = monitor == 3;
    return z;
}

// make builds a random model of the kind; fresh builds a default one to decode or load into.
struct Kind
{
    const char* name;
    std::function<std::unique_ptr<Outboard> (juce::Random&)> make;
    std::function<std::unique_ptr<Outboard> ()> fresh;
};

// The table-driven tests walk the kinds in this order, drawing from one generator.
const Kind kinds[] = {
    { "Tosk", randomTosk, [] { return std::make_unique<CTosk> (); } },
    { "Drov", randomDrov, [] { return std::make_unique<CDrov> (); } },
    { "Pilo", randomPilo, [] { return std::make_unique<CPilo> (); } },
    { "Mavn", randomMavn, [] { return std::make_unique<CMavn> (); } },
    { "Zund", randomZund, [] { return std::make_unique<CZund> (); } },
};

} // namespace

// The image a simulated unit builds from a model decodes back to that model.
TEST (DecodeEncode, RegisterImageOfAModelDecodesToIt)
{
    juce::Random random (7);
    for (const auto& kind : kinds)
        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE (std::string (kind.name) + " round " + std::to_string (round));
            auto original = kind.make (random);
            // The image starts as noise, so any byte the model leaves unwritten must not change
            // the decode.
            RegisterImage image = unittest::randomImage (random); // unmapped bytes are noise
            // The high nibble of byte 1 is forced to 1 and the low nibble kept: 0xA7 becomes 0x17.
            image[1] = (juce::uint8) ((image[1] & 0x0F) | 0x10);
            // toRegisterImage is reached on the concrete type through a dynamic_cast chain.
            if (auto* t = dynamic_cast<CTosk*> (original.get ()))
                t->toRegisterImage (image);
            else if (auto* d = dynamic_cast<CDrov*> (original.get ()))
                d->toRegisterImage (image);
            else if (auto* p = dynamic_cast<CPilo*> (original.get ()))
                p->toRegisterImage (image);
            else if (auto* m = dynamic_cast<CMavn*> (original.get ()))
                m->toRegisterImage (image);
            else if (auto* z = dynamic_cast<CZund*> (original.get ()))
                z->toRegisterImage (image);

            auto decoded = kind.fresh ();
            // Master is copied first, so it matches wherever the decode leaves it unchanged.
            decoded->Master = original->Master;
            EXPECT_TRUE (decoded->fromXilinx (image));
            EXPECT_EQ (xmlForm (*decoded), xmlForm (*original));
        }
}

namespace
{

// One stored number per kind, with the range a unit reports it in.
struct Stretch
{
    // field returns a reference to one number inside a model; lo and hi bound what a unit reports.
    const char* kind;
    std::function<juce::uint8&(Outboard&)> field;
    int lo, hi;
};

// Mavn has two entries, so a level and a channel number can both be out of range in one round.
const Stretch stretches[] = {
    { "Tosk", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CTosk&> (m).IpGain; }, 22, 236 },
    { "Drov", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CDrov&> (m).Meter; }, 0, 2 },
    { "Pilo", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CPilo&> (m).CH2_HF_Gain; }, 22, 236 },
    { "Mavn", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CMavn&> (m).channels[5].Level; }, 0, 214 },
    { "Mavn", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CMavn&> (m).channels[5].Channel; }, 1, 16 },
    { "Zund", [] (Outboard& m) -> juce::uint8& { return dynamic_cast<CZund&> (m).channels[9].Pan; }, 25, 238 },
};

} // namespace

// Saving a model and loading the file gives the same model back, for every
// value a unit can report; a number stored outside that (any byte, here) comes
// back brought into its range, and the load says that it corrected a value.
TEST (XmlRoundTrip, RandomModelsSurviveSaveAndLoad)
{
    juce::Random random (99);
    for (const auto& kind : kinds)
        for (int round = 0; round < rounds; ++round)
        {
            SCOPED_TRACE (std::string (kind.name) + " round " + std::to_string (round));
            // Every kind but Mavn gets a different name each round, containing bytes beyond ASCII,
            // so the text round trip must keep UTF-8.
            auto original = kind.make (random);
            // The Mavn element has no name.
            if (kind.name != std::string ("Mavn"))
                original->name = juce::String (juce::CharPointer_UTF8 ("Unit \xc3\xa9 ")) + juce::String (round);
            // Order bytes as a unit takes them, repeats included.
            if (auto* t = dynamic_cast<CTosk*> (original.get ()))
                for (auto f : { &CTosk::Proc_Ord_1, &CTosk::Proc_Ord_2, &CTosk::Proc_Ord_3 })
                    (*t).*f = rnd (random, 0, 5);
            // One number of the kind over its whole byte range.
            bool outOfRange = false;
            std::vector<std::function<void ()>> bringIntoRange;
            for (const auto& stretch : stretches)
            {
                if (stretch.kind != std::string (kind.name))
                    continue;
                auto& field = stretch.field (*original);
                // Any byte, so values both below lo and above hi occur.
                field = rnd (random, 0, 255);
                outOfRange = outOfRange || field < stretch.lo || field > stretch.hi;
                // The lambda holds a reference into original, which lives to the end of the round,
                // and later clamps that field to what loading should give.
                bringIntoRange.push_back ([&field, stretch]
                                          { field = (juce::uint8)juce::jlimit (stretch.lo, stretch.hi, (int)field); });
            }

            juce::XmlElement snapshot ("VorlSnapshot");
            // Renamed below to the tag of its kind.
            auto* unit = snapshot.createNewChildElement ("VorlUnit");
            original->SaveXML (unit);
            if (auto* m = dynamic_cast<CMavn*> (original.get ()))
            {
                unit->setTagName ("VorlMavn");
                // Channel elements go in a wrapper beside the unit element: ChannelMavn for Mavn,
                // Channels for Zund.
                auto* wrapper = snapshot.createNewChildElement ("ChannelMavn");
                for (const auto& c : m->channels)
                    wrapper->addChildElement (c.getXml ().release ());
            }
            else if (auto* z = dynamic_cast<CZund*> (original.get ()))
            {
                unit->setTagName ("VorlZund");
                auto* wrapper = snapshot.createNewChildElement ("Channels");
                for (const auto& c : z->channels)
                    wrapper->addChildElement (c.getChanXml ().release ());
            }
            else
                unit->setTagName ("Vorl" + juce::String (kind.name));

            // Through text, as a store file.
            auto parsed = juce::parseXML (snapshot.toString ());
            ASSERT_NE (parsed, nullptr);
            auto loaded = kind.fresh ();
            // Numbered the same way randomZund numbers the original's channels.
            if (auto* z = dynamic_cast<CZund*> (loaded.get ()))
                for (int i = 0; i < 16; ++i)
                    z->channels[(std::size_t)i].Channel = (juce::uint8) (i + 1); // not stored in the file
            EXPECT_TRUE (loaded->LoadXML (parsed.get ()));
            // True exactly when some stretched value fell outside its range.
            EXPECT_EQ (loaded->valuesCorrected (), outOfRange);
            // Clamping the original's stretched fields gives the values the load must have
            // produced.
            for (const auto& bring : bringIntoRange)
                bring ();
            EXPECT_EQ (xmlForm (*loaded), xmlForm (*original));
        }
}

// A store line is offered to the Zund, Tosk, Mavn and Pilo models in that
// order; the first that accepts keeps it. Each model accepts its own lines
// only, so the order never hands a line to the wrong model.
TEST (LegacyLoader, EachLineFindsItsModel)
{
    struct Case
    {
        std::string first;
        int tokens;
        // Name of the model expected to take the line first.
        const char* acceptedBy; // nullptr: nobody
    };
    // Token counts matter as well as codes: Tosk takes a 72-token line but Pilo does not, Mavn
    // needs more than 256 tokens, and a leading space, an empty code or Drov is taken by nobody.
    const Case cases[] = {
        { "ZundM", 257, "Zund" }, { "Zund", 400, "Zund" },  { "ToskA", 72, "Tosk" },  { "Tosk", 257, "Tosk" },
        { "MavnM", 257, "Mavn" }, { "PiloX", 257, "Pilo" }, { "Pilo", 72, nullptr },  { " Tosk", 300, nullptr },
        { "Drov", 300, nullptr }, { "", 300, nullptr },     { "Mavn", 256, nullptr },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.first + " x" + std::to_string (c.tokens));
        const auto line = unittest::legacyLine (c.first, c.tokens);
        // Drov comes last, after the four models that take legacy lines.
        std::unique_ptr<Outboard> order[]
            = { std::make_unique<CZund> (), std::make_unique<CTosk> (), std::make_unique<CMavn> (),
                std::make_unique<CPilo> (), std::make_unique<CDrov> () };
        const char* names[] = { "Zund", "Tosk", "Mavn", "Pilo", "Drov" };
        const char* first = nullptr;
        int accepted = 0;
        // Every model is tried even after one accepts, so a second acceptance is counted.
        for (std::size_t i = 0; i < std::size (order); ++i)
            if (order[i]->LoadText (line))
            {
                ++accepted;
                if (first == nullptr)
                    first = names[i];
            }
        EXPECT_LE (accepted, 1);
        if (c.acceptedBy == nullptr)
            EXPECT_EQ (first, nullptr);
        else
            EXPECT_STREQ (first, c.acceptedBy);
    }
}
