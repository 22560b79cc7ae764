/*
 * Legacy token readers: pots through the shared high-byte rule, switches by exact "1".
 */
#include "units/Outboard.h"

#include "units/StoreValues.h"

juce::uint8 Outboard::toPotValue (const std::string& token) const { return orvane::units::legacyHighByte (token); }

bool Outboard::toSwitchValue (const std::string& token) const { return token == "1"; }
