/*
 * Maps each unit type to a fixed SelectionStep. The steps are function-local statics, built once
 * on the first call, so the pointers returned stay valid for the rest of the program.
 */
#include "stores/Selection.h"

#include "link/Protocol.h"

namespace orvane::stores
{

const SelectionStep* selectionStepFor (units::UnitType type)
{
    const Command streamStart { protocol::cmdStreamStart, false, 0, 0 };
    const Command sessionOn { protocol::cmdControl, true, protocol::ctlSession, 1 };
    const Command stateRequest { protocol::cmdStateRequest, true, 1, 0 };

    // Fields in order: deleteSingleReaderFirst, hideHome, stopTimers, pairReader, threadName,
    // packets. For the Zund that is no single reader to delete, home hidden, timers stopped, its
    // pair reader, no thread name, and stream start, session on, state request queued in that
    // order.
    static const SelectionStep zund { false, true, true, true, "", { streamStart, sessionOn, stateRequest } };
    static const SelectionStep drov { true, true, false, false, "ReaderDrov", { stateRequest, streamStart } };
    static const SelectionStep mavn { false, false, false, true, "", { sessionOn, stateRequest, streamStart } };
    static const SelectionStep tosk {
        true, false, false, false, "ReaderTosk", { sessionOn, stateRequest, streamStart }
    };
    static const SelectionStep pilo {
        true, false, false, false, "ReaderPilo", { sessionOn, stateRequest, streamStart }
    };
    switch (type)
    {
        case units::UnitType::zund:
            return &zund;
        case units::UnitType::drov:
            return &drov;
        case units::UnitType::mavn:
            return &mavn;
        case units::UnitType::tosk:
            return &tosk;
        case units::UnitType::pilo:
            return &pilo;
        // A rack in firmware-update mode has no step, so the caller gets null.
        case units::UnitType::firmwareUpdate:
            break;
    }
    return nullptr;
}

} // namespace orvane::stores
