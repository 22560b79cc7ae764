/*
 * Drives the Drov editor's front panel. The constructor makes the small switch look before any
 * indicator is given a pointer to it, then one indicator per switch plus the bolt indicator, then
 * the knobs, toolbar and fixed size. layOut places everything from the large or small table,
 * readPots reads both models through the Drov pot table, and reset rebinds the panel and then runs
 * one tick so it shows at once. showSwitches mirrors only the stored model's switches.
 */
#include "editors/VorlDrovEdit.h"

#include "controls/VorlButton.h"
#include "controls/VorlKnob.h"
#include "controls/buttonLookAndFeel.h"
#include "editors/PotLookSets.h"
#include "editors/recall/DrovRun.h"

namespace
{
// The stored switches in the order of the switch indicators.
bool storedSwitch (const CDrov& m, int i)
{
    // Index 4 and any index above it read the meter link switch.
    switch (i)
    {
        case 0:
            return m.Lim_Fast_Attack_In != 0;
        case 1:
            return m.Limitor_In != 0;
        case 2:
            return m.Compressor_In != 0;
        case 3:
            return m.Meter_In_In != 0;
        default:
            return m.Meter_Link_In != 0;
    }
}

constexpr int faceGrey = 0, faceYellow = 3, faceGreyBolt = 6;
} // namespace

VorlDrovEdit::VorlDrovEdit ()
    : EditorFor (units::UnitType::drov, drov::potPanel)
{
    switchLook = std::make_unique<VorlButtonSmallLnF> ();
    for (auto& indicator : switchIndicators)
        indicator = makeIndicator ({}, VorlButton::labelNone, switchLook.get ());
    boltIndicator = makeIndicator ({}, VorlButton::labelNone, switchLook.get (), faceGreyBolt);

    setUpKnobs ();
    createToolbar ();
    setSize (1184, 400);
}

// Out of line: the looks and controls are complete types only here.
VorlDrovEdit::~VorlDrovEdit () = default;

void VorlDrovEdit::setUpKnobs () { setUpPotPanel<VorlKnob> (std::make_unique<DrovLookSet> ()); }

void VorlDrovEdit::readPots (PotValues& stored, PotValues& live) const
{
    readPotsWith (drov::potValues, *storedModel, *liveModel, stored, live);
}

void VorlDrovEdit::layOut (bool large)
{
    const auto& l = large ? drov::largeLayout : drov::smallLayout;
    placeBigKnob (l.bigKnob, l.legendBox (), l.legendFont);
    boltIndicator->setBounds (l.bolt.toRect ());
    for (int i = 0; i < drov::switchCount; ++i)
        switchIndicators[(size_t)i]->setBounds (l.inEditor (l.switches[i]).toRect ());
    for (int k = 0; k < drov::potCount; ++k)
        placePot (k, l.inEditor (l.pots[k]), large);
}

void VorlDrovEdit::reset ()
{
    // The panel must be bound first, because tick reads the models it binds.
    resetPanel ();
    tick ();
}

const recall::Tolerance* VorlDrovEdit::tolerances () const { return drov::tolerances; }

bool VorlDrovEdit::showSwitches (bool)
{
    // The stored switches only, in every mode: they reach the unit in the
    // settings packet at Start and take no part in the completion.
    for (int i = 0; i < drov::switchCount; ++i)
    {
        auto& indicator = *switchIndicators[(size_t)i];
        if (!indicator.isVisible ())
            indicator.setVisible (true);
        const bool on = storedSwitch (*storedModel, i);
        // Any face other than grey counts as on, so an indicator showing yellow for a stored "on"
        // is left alone. A grey face for an "on" switch, or a yellow one for an "off" switch, is
        // redrawn.
        const bool disagrees = on ? indicator.displayState == faceGrey : indicator.displayState != faceGrey;
        if (forceRefresh || disagrees)
        {
            indicator.displayState = on ? faceYellow : faceGrey;
            indicator.repaint ();
        }
    }
    return true;
}
