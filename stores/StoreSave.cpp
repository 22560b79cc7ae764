/*
 * Runs a store save over a StoreHost. For each included rack, the unit's SaveStep picks a reader:
 * the host's long-lived pair reader, or a single reader started on the default slot. The save
 * queues the request commands, waits for the state report count to change, queues the closing
 * commands, decodes the copied report into the live model and waits for the write queue to drain.
 * Every wait goes through awaitAnswer and the shared Clock, so a silent unit ends the save with a
 * warning before any file is touched. The root of snapshots is written only after every rack has
 * answered.
 */
#include "stores/StoreSave.h"

#include "link/Clock.h"
#include "link/PacketReader.h"
#include "link/Protocol.h"
#include "link/Readers.h"
#include "stores/StoreDocument.h"
#include "units/Outboard.h"

namespace orvane::stores
{
namespace
{

const Command sessionOn { protocol::cmdControl, true, protocol::ctlSession, 1 };
const Command sessionOff { protocol::cmdControl, true, protocol::ctlSession, 0 };
const Command stateRequestAfterSession { protocol::cmdStateRequest, false, 0, 0 }; // keeps 1, 1
const Command stateRequestHigh { protocol::cmdStateRequestHigh, true, 1, 0 };
const Command streamStop { protocol::cmdStreamStop, false, 0, 0 };

// Tests `done` up to answerTests times, pausing answerPauseMs between tests.
template <typename Done> bool awaitAnswer (Done done)
{
    // The test comes before the pause, so a condition that is already true returns at once. With
    // answerTests 21 and answerPauseMs 50, a condition that stays false is tested 21 times with 20
    // pauses between them, about one second, and then false is returned.
    for (int test = 1;; ++test)
    {
        if (done ())
            return true;
        if (test == answerTests)
            return false;
        Clock::get ().pause (Millis (answerPauseMs));
    }
}

} // namespace

// The argument bytes go into writePacket before protocol::queueCommand queues it, so they travel
// in the same packet as the code.
void queueCommand (PacketReader& reader, const Command& command)
{
    if (command.setsArguments)
    {
        reader.writePacket[protocol::payloadByte] = command.argument3;
        reader.writePacket[protocol::payloadByte + 1] = command.argument4;
    }
    protocol::queueCommand (reader, command.code);
}

// The steps are function-local statics, built once on the first call, so the returned pointer
// stays valid for the rest of the program. The Zund step differs from the Mavn only by the extra
// high state request. The Drov alone closes its session with sessionOff before the stream stop.
const SaveStep* saveStepFor (units::UnitType type)
{
    static const SaveStep zund { true,
                                 "",
                                 { sessionOn, stateRequestAfterSession, stateRequestHigh },
                                 { streamStop },
                                 "Zund not responding to file save!" };
    static const SaveStep mavn {
        true, "", { sessionOn, stateRequestAfterSession }, { streamStop }, "Mavn not responding to file save!"
    };
    static const SaveStep drov { false,
                                 "ReaderZund",
                                 { sessionOn, stateRequestAfterSession },
                                 { sessionOff, streamStop },
                                 "Drov not responding to file save!" };
    static const SaveStep tosk { false,
                                 "ReaderZund",
                                 { sessionOn, stateRequestAfterSession },
                                 { streamStop },
                                 "Tosk not responding to file save!" };
    static const SaveStep pilo { false,
                                 "ReaderPilo",
                                 { sessionOn, stateRequestAfterSession },
                                 { streamStop },
                                 "Pilo not responding to file save!" };
    switch (type)
    {
        case units::UnitType::zund:
            return &zund;
        case units::UnitType::mavn:
            return &mavn;
        case units::UnitType::drov:
            return &drov;
        case units::UnitType::tosk:
            return &tosk;
        case units::UnitType::pilo:
            return &pilo;
        // A rack in firmware-update mode has no step, so saveStore skips it and writes no snapshot
        // for it.
        case units::UnitType::firmwareUpdate:
            break;
    }
    return nullptr;
}

// The reader is returned owned and not yet started. Zund and Mavn racks use the host's pair
// readers instead, so they get null here, as a firmware-update rack does.
std::unique_ptr<PacketReader> makeSingleReader (units::UnitType type, const juce::String& path,
                                                const juce::Array<hid::DeviceInfo>& devices,
                                                const juce::String& threadName)
{
    switch (type)
    {
        case units::UnitType::drov:
            return std::make_unique<ReaderDrov> (path, devices, threadName);
        case units::UnitType::tosk:
            return std::make_unique<ReaderTosk> (path, devices, threadName);
        case units::UnitType::pilo:
            return std::make_unique<ReaderPilo> (path, devices, threadName);
        case units::UnitType::zund:
        case units::UnitType::mavn:
        case units::UnitType::firmwareUpdate:
            break;
    }
    return nullptr;
}

SaveOutcome saveStore (StoreHost& host, const juce::File& target)
{
    juce::XmlElement root ("OrvaneData");
    // This counts included racks, not snapshots written. A rack whose live model gives no step
    // still raises it, so the store written may hold fewer children than this count.
    int snapshots = 0;

    for (int index = 0; index < host.rackCount (); ++index)
    {
        const auto rack = host.rackAt (index);
        if (rack.excluded)
            continue;
        ++snapshots;

        // The live model's class decides, as it decides the element written.
        const auto type = static_cast<units::UnitType> (unitTypeOf (rack.live));
        const auto* step = saveStepFor (type);
        if (step == nullptr)
            continue;

        // A pair unit's long-lived reader, or a new reader on the default slot
        // (the host deletes the one there first: one reader per slot).
        auto* reader = step->pairReader ? host.pairReader (type, rack.live->Master != 0)
                                        : host.startSingleReader (type, rack.hidPath, step->threadName);
        if (reader == nullptr)
        {
            // No reader for the unit's role: it cannot answer.
            host.warning (step->failure);
            return SaveOutcome::unitSilent;
        }

        // The count is noted before anything is queued, so the wait below ends on the first report
        // that arrives after this point.
        const int noted = reader->getStateReportCount ();
        for (const auto& command : step->request)
            queueCommand (*reader, command);

        // A silent unit ends the whole save here. Racks read earlier already had their live models
        // refreshed, but root is dropped and nothing is written.
        if (!awaitAnswer ([&] { return reader->getStateReportCount () != noted; }))
        {
            Clock::get ().pause (Millis (answerPauseMs));
            host.warning (step->failure);
            return SaveOutcome::unitSilent;
        }

        // The closing commands are queued first, and the drain of the queue is awaited below, so
        // they have left the reader before a single reader is dropped.
        for (const auto& command : step->afterwards)
            queueCommand (*reader, command);
        rack.live->fromXilinx (reader->copyStateReport ()); // an out-of-range pot is saved all the same

        if (!awaitAnswer ([&] { return reader->getQueueLength () == 0; }))
        {
            Clock::get ().pause (Millis (answerPauseMs));
            host.warning (step->failure);
            return SaveOutcome::unitSilent;
        }
        // Only the temporary single reader is deleted; pair readers stay for later use. The next
        // single-reader rack gets a fresh reader, because startSingleReader clears the slot first.
        if (!step->pairReader)
            host.dropSingleReader ();

        // The snapshot is given the rack's index, not a count of included racks, so excluded racks
        // leave gaps in the indices.
        root.addChildElement (makeSnapshot (index, rack.live).release ());
    }

    if (snapshots == 0)
        return SaveOutcome::nothingIncluded;

    juce::String error;
    // The reason returned in error is not shown to the user; only saveFailedText is. The old file
    // stays as it was.
    if (!writeStoreDocument (target, root, error))
    {
        host.warning (saveFailedText);
        return SaveOutcome::writeFailed;
    }
    return SaveOutcome::saved;
}

} // namespace orvane::stores
