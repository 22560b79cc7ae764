#pragma once

// One rack of the rack list (and of the scan list that a running scan fills).
// Entries are stored by value; every copy shares the rack's live model.

#include <juce_core/juce_core.h>
#include <memory>
#include <string>

class Outboard;

struct CDevices
{
    /** The rack's live model (CZund, CDrov, CMavn, CTosk or CPilo by type). */
    std::shared_ptr<Outboard> unit;

    /** Path of the HID device; identifies the rack and opens its reader. */
    juce::String hidPath;

    juce::uint16 vendorId = 0;

    /** Unit type code: 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo. */
    juce::uint16 type = 0;

    juce::String manufacturer;
    juce::String product;

    /** Stored model paired with this rack by the matching; not owned. */
    Outboard* matchedStoreUnit = nullptr;

    /** Name from the identify reply or the last rename; at most 8 characters. */
    std::string name;

    /** "Zund", "Drov/R", "Mavn", "Tosk" or "Pilo". */
    std::string model;

    int firmwareVersion = 0;

    /** Zund and Mavn: true for the Primary unit. False for the other models. */
    bool primary = false;

    /** Index of the rack's home-screen button (= rack-list index); -1 until listed. */
    int buttonSlot = -1;

    /** The rack takes no part in saving and matching. */
    bool excluded = false;
};
