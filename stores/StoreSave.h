#pragma once

// Saving a recall store: every included rack is asked for its state over its
// reader, the answer is decoded into the rack's live model, and the document
// made of one snapshot per rack replaces the store file. A unit that does not
// answer abandons the whole save; nothing is written then.

#include "stores/StoreHost.h"
#include "units/UnitTypes.h"

#include <juce_core/juce_core.h>
#include <memory>
#include <vector>

class PacketReader;

namespace orvane::stores
{

// One command of an exchange: the code, and bytes 3 and 4 when it sets them
// (otherwise they keep what the reader's previous packet left there).
struct Command
{
    juce::uint8 code = 0;
    bool setsArguments = false;
    juce::uint8 argument3 = 0, argument4 = 0;
};

// Queues the command on the reader: code into byte 1, byte 2 incremented, the
// arguments if it sets them, 19 bytes of writePacket.
void queueCommand (PacketReader& reader, const Command& command);

// What the save does with a unit of one type.
struct SaveStep
{
    bool pairReader = false; // Zund, Mavn: the long-lived reader of the unit's role
    const char* threadName = ""; // the temporary reader's (Drov, Tosk, Pilo)
    std::vector<Command> request; // queued before waiting for the answer
    std::vector<Command> afterwards; // queued once the answer came
    const char* failure = ""; // the warning when the unit does not answer
};

// The step of a unit type; null for a rack in firmware-update mode.
const SaveStep* saveStepFor (units::UnitType type);

// A new reader on the default connection slot for a Drov, Tosk or Pilo at
// `path`, not started; null for any other type.
std::unique_ptr<PacketReader> makeSingleReader (units::UnitType type, const juce::String& path,
                                                const juce::Array<hid::DeviceInfo>& devices,
                                                const juce::String& threadName);

// The answer budget: a condition is tested at most answerTests times with
// answerPauseMs between the tests; after the last failed test one more pause
// comes before the warning.
constexpr int answerTests = 21;
constexpr int answerPauseMs = 50;

enum class SaveOutcome
{
    nothingIncluded, // no rack included: nothing written, nothing shown
    saved, // the file holds the new store
    unitSilent, // a unit did not answer: warned, nothing written
    writeFailed, // the file could not be replaced: warned, the old file is intact
};

// Runs the save over the host's racks and writes `target`. Blocks the calling
// (message) thread for the waits; every pause goes through the clock.
SaveOutcome saveStore (StoreHost& host, const juce::File& target);

// The warning of a failed write.
constexpr const char* saveFailedText = "File could not be saved!";

} // namespace orvane::stores
