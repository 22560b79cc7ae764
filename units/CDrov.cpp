/*
 * Converts a Drov between four forms: the register image read from the unit, the settings payload
 * sent to it, the XML snapshot attributes and the member fields. Tables of member pointers tie
 * each control index, switch position and attribute name to a field, so each conversion is one
 * loop over a table, and the static_asserts keep the tables as long as the layout arrays they are
 * paired with. fromXilinx turns control bytes into step positions through window tables, and
 * toRegisterImage writes a byte back for each position. LoadXML clamps whatever it read and
 * records in corrected whether clamping changed anything.
 */
#include "units/CDrov.h"

#include "units/StoreValues.h"
#include "units/WireCodes.h"

using namespace orvane::units;
namespace layout = orvane::layout;

namespace
{

using Field = juce::uint8 CDrov::*;

// By the editor's control index (layout::DrovControl).
constexpr Field controlFields[] = {
    &CDrov::Limit_Level,    &CDrov::Limit_Recovery, &CDrov::Fast_Attack,   &CDrov::Comp_Ratio,
    &CDrov::Comp_Threshold, &CDrov::Gain_Makeup,    &CDrov::Comp_Recovery, &CDrov::Meter,
};
// Keeps the table as long as the layout's control count, so an index that passes the range checks
// in controlField and stepPosition cannot run past it.
static_assert (std::size (controlFields) == layout::drovControlCount);

// Same order as layout::drovSwitches and layout::drovPayloadSwitches.
constexpr Field imageSwitchFields[] = {
    &CDrov::Lim_Fast_Attack_In, &CDrov::Limitor_In, &CDrov::Compressor_In, &CDrov::Meter_In_In, &CDrov::Meter_Link_In,
};
// The payload lists Meter_Link_In before Meter_In_In, the image the other way round; each table is
// paired index by index with its own layout array.
constexpr Field payloadSwitchFields[] = {
    &CDrov::Lim_Fast_Attack_In, &CDrov::Limitor_In, &CDrov::Compressor_In, &CDrov::Meter_Link_In, &CDrov::Meter_In_In,
};
static_assert (std::size (imageSwitchFields) == std::size (layout::drovSwitches));
static_assert (std::size (payloadSwitchFields) == std::size (layout::drovPayloadSwitches));

struct Attribute
{
    const char* name;
    Field field;
};

// These names are the XML attributes that SaveXML writes and LoadXML reads back.
constexpr Attribute flagAttributes[] = {
    { "Compressor_In", &CDrov::Compressor_In },           { "Limitor_In", &CDrov::Limitor_In },
    { "Lim_Fast_Attack_In", &CDrov::Lim_Fast_Attack_In }, { "Meter_In_In", &CDrov::Meter_In_In },
    { "Meter_Link_In", &CDrov::Meter_Link_In },
};

constexpr Attribute numberAttributes[] = {
    { "Limit_Level", &CDrov::Limit_Level },       { "Limit_Recovery", &CDrov::Limit_Recovery },
    { "Fast_Attack", &CDrov::Fast_Attack },       { "Comp_Ratio", &CDrov::Comp_Ratio },
    { "Comp_Threshold", &CDrov::Comp_Threshold }, { "Gain_Makeup", &CDrov::Gain_Makeup },
    { "Comp_Recovery", &CDrov::Comp_Recovery },   { "Meter", &CDrov::Meter },
};

// A stored model brought to what a Drov reports: switches 0 or 1, each
// stepped control at one of its positions. True when anything changed.
bool bringIntoRange (CDrov& d)
{
    // The clamp is written before `|| changed` so it runs for every field; with the operands
    // swapped, evaluation would stop at the first change and leave later fields unclamped.
    bool changed = false;
    for (const auto& a : flagAttributes)
        changed = clampStored (d.*a.field, 0, 1) || changed;
    for (int c = 0; c < layout::drovControlCount; ++c)
        changed = clampStored (d.*controlFields[c], 0, layout::drovMaxPosition[c]) || changed;
    return changed;
}

} // namespace

CDrov::CDrov () { Master = roleStandAlone; }

// A control index outside the table gives -1, the same answer as a byte that lies in none of the
// control's windows.
int CDrov::stepPosition (int control, int byte) noexcept
{
    if (control < 0 || control >= layout::drovControlCount)
        return -1;

    const auto& table = layout::drovStepTables[control];
    // Windows are scanned in table order, so where two windows overlap the earlier one decides the
    // position.
    for (int i = 0; i < table.count; ++i)
        if (byte >= table.windows[i].lo && byte <= table.windows[i].hi)
            return table.windows[i].position;
    return -1;
}

bool CDrov::isPositionInRange (int control, int value) noexcept
{
    if (control < 0 || control >= layout::drovControlCount)
        return false;
    // Both ends are inclusive: a control whose last step is 5 accepts 0 to 5.
    return value >= 0 && value <= layout::drovMaxPosition[control];
}

juce::uint8* CDrov::controlField (int control) noexcept
{
    if (control < 0 || control >= layout::drovControlCount)
        return nullptr;
    return &(this->*controlFields[control]);
}

const juce::uint8* CDrov::controlField (int control) const noexcept
{
    // The const overload reuses the non-const lookup; it only reads through the pointer it gets
    // back.
    return const_cast<CDrov*> (this)->controlField (control);
}

juce::uint8 CDrov::getControlValue (int control) const
{
    const auto* f = controlField (control);
    return f != nullptr ? *f : (juce::uint8)0;
}

// The switches are copied bit for bit from the image and the controls are decoded one byte each;
// nothing is checked here, so the result is always true.
bool CDrov::fromXilinx (const RegisterImage& image)
{
    for (std::size_t i = 0; i < std::size (imageSwitchFields); ++i)
        this->*imageSwitchFields[i] = registerBit (image, layout::drovSwitches[i].byte, layout::drovSwitches[i].bit);

    for (int c = 0; c < layout::drovControlCount; ++c)
    {
        const int byte = image[(std::size_t)layout::drovControlBytes[c]];
        if (c == layout::drovFastAttack)
        {
            // The only continuous control; blended more gently than the
            // potentiometers of the other units.
            Fast_Attack = (juce::uint8) (m_Smooth ? (3 * byte + 2 * Fast_Attack) / 5 : byte);
            continue;
        }

        // Between two detents the knob keeps its last position.
        const int position = stepPosition (c, byte);
        // A byte that falls in no window leaves the field at its last position.
        if (position >= 0)
            this->*controlFields[c] = (juce::uint8)position;
    }
    return true;
}

bool CDrov::isPowered (const RegisterImage&) const { return true; }

void CDrov::setXilinx (juce::uint8* packet) const
{
    if (packet == nullptr)
        return;

    packet[1] = wire::cmdSettings;
    // The uint8 cast makes the sequence counter wrap from 255 to 0.
    packet[2] = (juce::uint8) (packet[2] + 1);
    for (int i = 3; i <= 13; ++i)
        packet[i] = 0;

    // The fixed bits are the base that the five switch bits are ORed onto.
    int switches = layout::drovPayloadFixedBits;
    for (std::size_t i = 0; i < std::size (payloadSwitchFields); ++i)
        switches |= bitOf (this->*payloadSwitchFields[i], layout::drovPayloadSwitches[i].bit);
    packet[layout::drovPayloadSwitchByte] = (juce::uint8)switches;
}

void CDrov::toRegisterImage (RegisterImage& image) const
{
    for (std::size_t i = 0; i < std::size (imageSwitchFields); ++i)
        setRegisterBit (image, layout::drovSwitches[i].byte, layout::drovSwitches[i].bit,
                        this->*imageSwitchFields[i] != 0);

    for (int c = 0; c < layout::drovControlCount; ++c)
    {
        const int byte = layout::drovByteForPosition (c, this->*controlFields[c]);
        // A negative result means the position has no byte, and that image byte is left as it was.
        if (byte >= 0)
            image[(std::size_t)layout::drovControlBytes[c]] = (juce::uint8)byte;
    }
}

void CDrov::SaveXML (juce::XmlElement* unit) const
{
    if (unit == nullptr)
        return;

    unit->setAttribute ("Name", name);
    unit->setAttribute ("Model", model);
    for (const auto& a : flagAttributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
    for (const auto& a : numberAttributes)
        unit->setAttribute (a.name, (int)(this->*a.field));
}

// Each "VorlDrov" child is read in turn, so with several of them the last one's values remain;
// with none, the fields and corrected stay as they were.
bool CDrov::LoadXML (const juce::XmlElement* snapshot)
{
    // A stored position past its control's last step becomes the last step.
    const auto elements = childrenWithTag (snapshot, "VorlDrov");
    for (const auto* e : elements)
    {
        name = textAttribute (*e, "Name");
        model = textAttribute (*e, "Model");
        for (const auto& a : flagAttributes)
            this->*a.field = flagAttribute (*e, a.name);
        for (const auto& a : numberAttributes)
            this->*a.field = intAttribute (*e, a.name);
    }
    if (!elements.isEmpty ())
        corrected = bringIntoRange (*this);
    return true;
}

// A Drov has no legacy text form, so a line is never accepted.
bool CDrov::LoadText (const juce::String&) { return false; }
