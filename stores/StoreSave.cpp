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

void queueCommand (PacketReader& reader, const Command& command)
{
    if (command.setsArguments)
    {
        reader.writePacket[protocol::payloadByte] = command.argument3;
        reader.writePacket[protocol::payloadByte + 1] = command.argument4;
    }
    protocol::queueCommand (reader, command.code);
}

const SaveStep* saveStepFor (int unitType)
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
    switch (unitType)
    {
        case protocol::unitZund:
            return &zund;
        case protocol::unitMavn:
            return &mavn;
        case protocol::unitDrov:
            return &drov;
        case protocol::unitTosk:
            return &tosk;
        case protocol::unitPilo:
            return &pilo;
        default:
            return nullptr;
    }
}

std::unique_ptr<PacketReader> makeSingleReader (int unitType, const juce::String& path,
                                                const juce::Array<hid::DeviceInfo>& devices,
                                                const juce::String& threadName)
{
    switch (unitType)
    {
        case protocol::unitDrov:
            return std::make_unique<ReaderDrov> (path, devices, threadName);
        case protocol::unitTosk:
            return std::make_unique<ReaderTosk> (path, devices, threadName);
        case protocol::unitPilo:
            return std::make_unique<ReaderPilo> (path, devices, threadName);
        default:
            return nullptr;
    }
}

SaveOutcome saveStore (StoreHost& host, const juce::File& target)
{
    juce::XmlElement root ("OrvaneData");
    int snapshots = 0;

    for (int index = 0; index < host.rackCount (); ++index)
    {
        const auto rack = host.rackAt (index);
        if (rack.excluded)
            continue;
        ++snapshots;

        // The live model's class decides, as it decides the element written.
        const int type = unitTypeOf (rack.live);
        const auto* step = saveStepFor (type);
        if (step == nullptr)
            continue;

        PacketReader* reader = nullptr;
        if (step->pairReader)
        {
            reader = host.pairReader (type, rack.live->Master != 0);
            if (reader == nullptr)
            {
                // No reader for the unit's role: it cannot answer.
                host.warning (step->failure);
                return SaveOutcome::unitSilent;
            }
        }
        else
        {
            auto& slot = host.singleReader ();
            slot.reset (); // at most one reader holds the default slot
            slot = makeSingleReader (type, rack.hidPath, host.enumeratedDevices (), step->threadName);
            slot->startThread ();
            reader = slot.get ();
        }

        const int noted = reader->getStateReportCount ();
        for (const auto& command : step->request)
            queueCommand (*reader, command);

        if (!awaitAnswer ([&] { return reader->getStateReportCount () != noted; }))
        {
            Clock::get ().pause (Millis (answerPauseMs));
            host.warning (step->failure);
            return SaveOutcome::unitSilent;
        }

        for (const auto& command : step->afterwards)
            queueCommand (*reader, command);
        rack.live->fromXilinx (reader->copyStateReport ()); // an out-of-range pot is saved all the same

        if (!awaitAnswer ([&] { return reader->getQueueLength () == 0; }))
        {
            Clock::get ().pause (Millis (answerPauseMs));
            host.warning (step->failure);
            return SaveOutcome::unitSilent;
        }
        if (!step->pairReader)
            host.singleReader ().reset ();

        root.addChildElement (makeSnapshot (index, rack.live).release ());
    }

    if (snapshots == 0)
        return SaveOutcome::nothingIncluded;

    juce::String error;
    if (!writeStoreDocument (target, root, error))
    {
        host.warning (saveFailedText);
        return SaveOutcome::writeFailed;
    }
    return SaveOutcome::saved;
}

} // namespace orvane::stores
