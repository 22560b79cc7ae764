#pragma once

#include "units/RegisterImage.h"

#include <juce_core/juce_core.h>
#include <string>

// The settings record of one rack unit: every switch, LED state and
// potentiometer as a small integer, with the unit's name, model text and role.
// One class derives from it per unit type (CZund, CDrov, CMavn, CTosk, CPilo).
//
// A live model is refreshed from the unit's state with fromXilinx; a stored
// model is filled once from a recall store (LoadXML) or a legacy text line
// (LoadText). All operations run on the message thread; a model has no lock.
class Outboard
{
public:
    Outboard () = default;
    Outboard (const Outboard&) = default;
    Outboard& operator= (const Outboard&) = default;
    virtual ~Outboard () = default;

    // Reads this model's element among the direct children of the snapshot
    // element (tag compared ignoring case, attributes by exact name). A null
    // element is treated like one without a matching child. Every value read
    // is brought into the range the unit itself reports (see valuesCorrected).
    virtual bool LoadXML (const juce::XmlElement* snapshot) = 0;

    // Reads one line of a legacy text store (without its line ending); true
    // when the line belongs to this model. Values as for LoadXML.
    virtual bool LoadText (const juce::String& line) = 0;

    // Adds every attribute of the model, in the model's fixed order, to the
    // unit element the caller created. A null element is ignored.
    virtual void SaveXML (juce::XmlElement* unit) const = 0;

    // Decodes the register image into the fields; true when every
    // potentiometer word was inside the model's valid window.
    virtual bool fromXilinx (const RegisterImage& image) = 0;

    // False when the image shows the unit unpowered.
    virtual bool isPowered (const RegisterImage& image) const = 0;

    // Legacy text values. toPotValue: the high byte of the decimal 16-bit word
    // in the token, no range check. toSwitchValue: true exactly for "1".
    virtual juce::uint8 toPotValue (const std::string& token) const;
    virtual bool toSwitchValue (const std::string& token) const;

    // True when the last LoadXML or LoadText that took settings found values
    // outside what the unit reports (a position past its last step, a pot
    // beyond its travel, an order byte that names no processor) and brought
    // them into range: a stored model never holds a value no unit could have,
    // and no such byte reaches a packet.
    bool valuesCorrected () const noexcept { return corrected; }

    // Role: 1 Primary, 0 Secondary (Mavn and Zund), 2 stand-alone unit.
    int Master = 0;
    juce::String name;
    juce::String model;
    int headerByte = 0;
    int headerNibble = 0;

protected:
    bool corrected = false;
};

// Role values of Outboard::Master.
constexpr int roleSecondary = 0;
constexpr int rolePrimary = 1;
constexpr int roleStandAlone = 2;
