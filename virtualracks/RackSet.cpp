/*
 * Simulates HID devices, mostly racks, in one process-wide Set guarded by its mutex. Each Device
 * keeps a register image, a queue of timed input reports, a flash array, a log of received packets
 * and fault settings. receive turns each written packet into image changes or queued replies.
 * advance moves a device forward in time: scheduled returns, knob motions and streamed states.
 * Rack handles hold an index and the set epoch, and withRack re-resolves them under the lock on
 * every call, so after reset they yield fallback values. goAway bumps a device's generation, which
 * invalidates the HID handles open on it.
 */
#include "virtualracks/RackSet.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace vrack
{
namespace detail
{

Set& set ()
{
    // A function-local static, so the set exists before first use, including from the preload
    // constructor.
    static Set s;
    return s;
}

std::atomic<TimeSource>& timeSource ()
{
    // Null by default, meaning the scheduled return times (goAway's returnsAt) and log stamps use
    // the time the caller passes in. It is atomic because it can be set without the set lock.
    static std::atomic<TimeSource> source { nullptr };
    return source;
}

// Only return times and logged packet times pass through here. Report readyAt times, knob motions
// and stream timing always use the passed clock.
Clock::time_point sourceTime (Clock::time_point now)
{
    const auto source = timeSource ().load ();
    return source != nullptr ? source () : now;
}

// In update mode a device is seen at a different path. This applies to any device, although only
// racks enter update mode through the code here.
std::string Device::currentPath () const { return mode == Mode::update ? path + "/dfu" : path; }

std::uint16_t Device::currentProductId () const { return isRack && mode == Mode::update ? 0 : productId; }

std::string Device::currentProduct () const { return isRack && mode == Mode::update ? product + " Update" : product; }

// Null when the handle is from an earlier epoch, is out of range, or names a device that is not a
// rack.
Device* rackById (int id, std::uint64_t epoch)
{
    auto& s = set ();
    if (epoch != s.epoch || id < 0 || id >= (int)s.devices.size () || !s.devices[(std::size_t)id]->isRack)
        return nullptr;
    return s.devices[(std::size_t)id].get ();
}

namespace
{

// Where the identify reply carries the name, and from which firmware on.
struct NamePlace
{
    int firstByte;
    int minVersion;
};

// The byte offset and minimum firmware version of the name in the identify reply, per unit type.
NamePlace namePlace (UnitType type)
{
    switch (type)
    {
        case UnitType::Zund:
            return { 5, 7 };
        case UnitType::Drov:
            return { 6, 4 };
        case UnitType::Mavn:
            return { 5, 3 };
        case UnitType::Tosk:
            return { 5, 3 };
        case UnitType::Pilo:
            return { 9, 0 };
    }
    // Reached only for a type value outside the listed enumerators.
    return { 5, 0 };
}

bool hasRole (UnitType type) { return type == UnitType::Mavn || type == UnitType::Zund; }

// Steps the device's noise state one step. The sequence depends only on the state, so a run
// repeats exactly. addRack offsets the state by the rack index, which gives each rack its own
// sequence.
std::uint32_t nextNoise (Device& d)
{
    // xorshift32: deterministic garbage, the same for every run
    auto x = d.noise;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    d.noise = x;
    return x;
}

// reply marks answers to a request; streamed states pass false. The queue is bounded by
// inputQueueLength (at least 1). When full, the oldest reports go first and are counted in
// dropped. Example: with a length of 2 and 2 queued, the front one is dropped before the push.
void queueReport (Device& d, std::vector<std::uint8_t> bytes, Clock::time_point readyAt, bool reply = true)
{
    if (!d.opened)
        return; // nobody listens: the report is lost on the bus, as with hidapi

    const auto limit = (std::size_t)std::max (1, set ().options.inputQueueLength);
    while (d.queue.size () >= limit)
    {
        d.queue.pop_front ();
        ++d.dropped;
    }
    d.queue.push_back ({ readyAt, std::move (bytes), reply });
}

// Works on a copy, so power only changes what is reported, never the stored image.
Image reportedImage (const Device& d)
{
    auto image = d.image;
    if (!d.powered)
    {
        // The analogue side is off: every potentiometer converter reads full scale.
        const auto k = knobLayout (d.type);
        for (int i = 0; i < k.count; ++i)
        {
            // Both bytes of each knob word are set, whichever byte holds the knob value. Example:
            // Tosk knob 0 is word 8, so bytes 16 and 17 become 0xFF.
            image[(std::size_t) (2 * (k.firstWord + i))] = 0xFF;
            image[(std::size_t) (2 * (k.firstWord + i) + 1)] = 0xFF;
        }
    }
    return image;
}

// Layout: byte 0 is the report kind, byte 1 stays 0, and bytes 2 to 61 carry 60 image bytes, from
// image byte 0 or, for the high half, from image byte 60. The rest is zero padding up to
// reportBytes.
std::vector<std::uint8_t> stateReport (Device& d, bool highHalf)
{
    std::vector<std::uint8_t> r ((std::size_t)reportBytes, 0);
    const auto image = reportedImage (d);
    r[0] = highHalf ? rptStateHigh : rptState;
    const int offset = highHalf ? 60 : 0;
    for (int i = 0; i < 60; ++i)
        r[(std::size_t) (2 + i)] = image[(std::size_t) (offset + i)];

    // The garbage fault overwrites every byte, the kind byte included, so the reader cannot
    // recognise the report.
    if (d.faults.garbageReports)
        for (auto& b : r)
            b = (std::uint8_t) (nextNoise (d) >> 24);
    // A shortReportLength of 0, or one not below reportBytes, leaves the report full length.
    if (d.faults.shortReportLength > 0 && d.faults.shortReportLength < reportBytes)
        r.resize ((std::size_t)d.faults.shortReportLength);
    return r;
}

void queueState (Device& d, bool highHalf, Clock::time_point readyAt, bool reply = true)
{
    queueReport (d, stateReport (d, highHalf), readyAt, reply);
}

// One streamed state: not an answer to anything.
void queueFullState (Device& d, Clock::time_point readyAt)
{
    // Queued with reply false, so a streamed state never sets replyTaken and never holds
    // repliesCollected back. Zund state spans two reports.
    queueState (d, false, readyAt, false);
    if (d.type == UnitType::Zund)
        queueState (d, true, readyAt, false);
}

// Layout: byte 0 is the kind, 1 the unit type, 2 the firmware version and 4 the role (1 only for a
// Secondary of a pair type). The name, cut at maxNameLength, starts at the type's name byte and is
// sent only from the type's minimum firmware version on.
std::vector<std::uint8_t> identifyReply (const Device& d)
{
    const auto place = namePlace (d.type);
    const bool named = d.firmwareVersion >= place.minVersion;
    // Firmware that knows about names sends the full report; older firmware a short one.
    std::vector<std::uint8_t> r ((std::size_t) (named ? reportBytes : 23), 0);
    r[0] = rptIdentify;
    r[1] = (std::uint8_t)d.type;
    r[2] = (std::uint8_t)d.firmwareVersion;
    r[4] = hasRole (d.type) && !d.primary ? 1 : 0;
    if (named)
        for (std::size_t i = 0; i < d.name.size () && i < (std::size_t)maxNameLength; ++i)
            r[(std::size_t)place.firstByte + i] = (std::uint8_t)d.name[i];

    // The fault either pads with zeros or cuts to the given length, whatever the firmware.
    if (d.faults.identifyLength > 0)
        r.resize ((std::size_t)d.faults.identifyLength, 0);
    return r;
}

// p is a received packet. The reply echoes its command byte (byte 1) as byte 0, puts the status in
// byte 1 (0 for accepted, 1 for refused in updateMode) and echoes bytes 2 and 3.
std::vector<std::uint8_t> ack (const std::uint8_t* p, std::uint8_t status)
{
    std::vector<std::uint8_t> r ((std::size_t)reportBytes, 0);
    r[0] = p[1];
    r[1] = status;
    r[2] = p[2];
    r[3] = p[3];
    return r;
}

// A settings packet sets the unit's switches; the bytes are those of the
// payload layouts, the potentiometers are not touched.
void applySettings (Device& d, const std::uint8_t* p)
{
    auto& im = d.image;
    switch (d.type)
    {
        case UnitType::Tosk:
            // Tosk: bit 0x04 of image bytes 3 and 5 is not taken from the packet, so the unit's
            // own value stays. Only bit 0 of byte 6 is set from it.
            im[3] = (std::uint8_t) ((p[6] & ~0x04) | (im[3] & 0x04));
            im[4] = p[7];
            im[5] = (std::uint8_t) ((p[8] & ~0x04) | (im[5] & 0x04));
            im[6] = (std::uint8_t) ((im[6] & ~0x01) | (p[9] & 0x01));
            {
                // An input value other than 1 or 2 selects 0. Example: 7 gives 0, which goes into
                // the low two bits of byte 12.
                const int input = p[10] == 1 ? 1 : (p[10] == 2 ? 2 : 0);
                im[12] = (std::uint8_t) ((im[12] & ~0x03) | input);
            }
            im[13] = p[11];
            im[14] = p[12];
            im[15] = p[13];
            break;
        case UnitType::Drov:
        {
            // Drov: the packet's bits are moved to the image's own positions, and the image's 0x70
            // bits are kept. Example: s = 0x81 sets 0x01 and, from 0x80, 0x08, giving 0x09 plus
            // the kept bits.
            const std::uint8_t s = p[7];
            std::uint8_t b = (std::uint8_t) (im[4] & 0x70);
            b |= (std::uint8_t) (s & 0x07); // fast attack, limiter, compressor
            b |= (std::uint8_t) ((s & 0x80) ? 0x08 : 0); // meter in
            b |= (std::uint8_t) ((s & 0x08) ? 0x80 : 0); // meter link
            im[4] = b;
            break;
        }
        case UnitType::Pilo:
            // Pilo: the top bit of bytes 3 and 4 belongs to the unit. Only the low seven bits come
            // from the packet.
            im[3] = (std::uint8_t) ((im[3] & 0x80) | (p[6] & 0x7F));
            im[4] = (std::uint8_t) ((im[4] & 0x80) | (p[7] & 0x7F));
            break;
        case UnitType::Mavn:
            im[3] = p[6];
            im[4] = p[7];
            im[5] = p[8];
            im[6] = p[9];
            im[7] = (std::uint8_t) ((im[7] & ~0x01) | (p[10] & 0x01));
            break;
        case UnitType::Zund:
            im[6] = p[9];
            im[7] = p[10];
            im[8] = p[11];
            im[9] = p[12];
            im[10] = p[13];
            im[11] = p[14];
            im[12] = p[15];
            // Zund: only the high nibble of byte 13 comes from the packet. The low nibble stays.
            im[13] = (std::uint8_t) ((im[13] & 0x0F) | (p[16] & 0xF0));
            break;
    }
}

// Dispatches on the sub-code in byte 3, and unknown sub-codes do nothing. A rename takes the bytes
// from 4 on up to the first zero or maxNameLength, so an all-zero payload clears the name.
void control (Device& d, const std::uint8_t* p)
{
    switch (p[3])
    {
        case ctlSession:
            d.session = p[4] != 0;
            break;
        case ctlDirectOutputs:
            if (d.type == UnitType::Mavn)
                for (int i = 0; i < 4; ++i)
                    d.image[(std::size_t) (8 + i)] = p[4 + i];
            break;
        case ctlRename:
        {
            std::string n;
            for (int i = 0; i < maxNameLength && p[4 + i] != 0; ++i)
                n += (char)p[4 + i];
            d.name = n;
            break;
        }
        case ctlIdentifyUnit:
            ++d.identifyUnit;
            break;
        default:
            break;
    }
}

// Handles packets while the device is in update mode. An erase acknowledges with status 0, or 1
// when it reaches the boot block. Row writes are checked, then programmed into flash. A finish
// makes the device restart into normal mode.
void updateMode (Device& d, const std::uint8_t* p, Clock::time_point readyAt)
{
    if (p[1] == cmdUpdateEraseOrRequest && p[3] == 0x80)
    {
        // The start address is little-endian in bytes 7 and 8, and the length is byte 5 counted in
        // 64-byte blocks, capped at the 64 KiB flash end. Example: from 0x2000 with p[5] = 2
        // erases 0x2000 to 0x207F.
        const int from = p[7] | (p[8] << 8);
        const int to = std::min (0x10000, from + 64 * p[5]);
        if (from < bootBlockEnd)
        {
            queueReport (d, ack (p, 1), readyAt);
            return;
        }
        // std::max makes a zero block count an empty range rather than a reversed one.
        std::fill (d.flash.begin () + from, d.flash.begin () + std::max (from, to), (std::uint8_t)0xFF);
        ++d.firmware.erases;
        queueReport (d, ack (p, 0), readyAt);
    }
    else if (p[1] == cmdUpdateRow)
    {
        // Counted before any check, so refused rows also advance the count that ackRowsThenStop
        // compares against. comeBack resets it.
        const int row = d.rowsSeen++;
        if (d.faults.ackRowsThenStop >= 0 && row >= d.faults.ackRowsThenStop)
            return; // the unit has stopped answering: nothing written, nothing acknowledged

        const int count = p[5];
        const int address = p[7] | (p[8] << 8);
        int sum = 0;
        // The checksum is the low 8 bits of the sum of the data bytes and must equal byte 26. A
        // count above 16 is refused below whatever the sum.
        for (int i = 0; i < count && i < 16; ++i)
            sum += p[10 + i];
        if (count > 16 || address < bootBlockEnd || address + count > 0x10000 || (sum & 0xFF) != p[26])
        {
            ++d.firmware.rowsRefused;
            queueReport (d, ack (p, 1), readyAt);
            return;
        }
        // Flash cells can only be cleared by programming; erasing sets them.
        for (int i = 0; i < count; ++i)
            d.flash[(std::size_t) (address + i)] &= p[10 + i];
        ++d.firmware.rowsWritten;
        queueReport (d, ack (p, 0), readyAt);
    }
    else if (p[1] == cmdUpdateFinish)
    {
        ++d.firmware.finishes;
        // Restarts into the new firmware: gone now, back with its product id.
        goAway (d);
        d.returning = true;
        d.returnMode = Mode::normal;
        // The return time uses the time source, as advance compares against it. The device is
        // absent until then.
        d.returnsAt = sourceTime (readyAt) + std::chrono::milliseconds (set ().options.updateModeDelayMs);
    }
}

} // namespace

// Bumping the generation invalidates every HID handle open on the device. Clearing returning
// cancels a pending scheduled return. Waiters are woken, so blocked readers see the disconnect.
void goAway (Device& d)
{
    d.present = false;
    d.returning = false;
    ++d.generation;
    d.opened = false;
    d.queue.clear ();
    d.streaming = false;
    d.session = false;
    set ().changed.notify_all ();
}

// The generation is left alone, so handles invalidated by goAway stay invalid and the host must
// open the device again.
void comeBack (Device& d, Mode mode)
{
    d.present = true;
    d.returning = false;
    d.mode = mode;
    d.rowsSeen = 0;
    set ().changed.notify_all ();
}

// A knob occupies one image word, at firstWord + knob. The layout's highByte picks which of its
// two bytes holds the value, and the value is clamped to 0 to 255. Example: Tosk knob 2 is word
// 10, and the value goes to byte 21. Out-of-range knobs are ignored.
void setKnobValue (Device& d, int knob, int value)
{
    const auto k = knobLayout (d.type);
    if (knob < 0 || knob >= k.count)
        return;
    const auto at = (std::size_t) (2 * (k.firstWord + knob));
    d.image[at + (k.highByte ? 1 : 0)] = (std::uint8_t)std::clamp (value, 0, 255);
}

int knobValue (const Device& d, int knob)
{
    const auto k = knobLayout (d.type);
    if (knob < 0 || knob >= k.count)
        return 0;
    return d.image[(std::size_t) (2 * (k.firstWord + knob) + (k.highByte ? 1 : 0))];
}

// Order matters: a due return is applied first, so streaming checks see the device present.
// Motions then update knob values, so the states queued afterwards carry them.
void advance (Device& d, Clock::time_point now)
{
    if (!d.present && d.returning && sourceTime (now) >= d.returnsAt)
        comeBack (d, d.returnMode);

    for (auto it = d.motions.begin (); it != d.motions.end ();)
    {
        // Each motion moves one step per msPerStep ms from its start, and finishes once it reaches
        // its target. Example: from 10 to 20 at 5 ms per step, 23 ms later gives 4 steps, so the
        // value is 14, and the motion stays until 50 ms.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds> (now - it->start).count ();
        const int steps = (int)(ms / std::max (1, it->msPerStep));
        const int distance = std::abs (it->target - it->from);
        const int moved = std::min (steps, distance);
        setKnobValue (d, it->knob, it->from + (it->target > it->from ? moved : -moved));
        it = moved >= distance ? d.motions.erase (it) : it + 1;
    }

    if (!d.present || !d.streaming || d.mode != Mode::normal || d.faults.silent)
        return;

    const auto period = std::chrono::milliseconds (std::max (1, set ().options.streamPeriodMs));
    const int keep = std::max (1, set ().options.inputQueueLength);
    // After a long gap, only as many states as the queue holds are generated. Example: period 10
    // ms and queue length 4, with nextDue far behind, gives nextDue = now - 30. That queues states
    // at now - 30, -20, -10 and now.
    if (now - d.nextDue > period * keep)
        d.nextDue = now - period * (keep - 1); // older ones would only be dropped
    while (d.nextDue <= now)
    {
        queueFullState (d, d.nextDue);
        d.nextDue += period;
    }
}

// Only racks record calls.
void noteCall (Device& d, const HidCall& call)
{
    if (!d.isRack)
        return;
    // A reader calls every few milliseconds for as long as it runs: keep the
    // newest calls only.
    constexpr std::size_t keep = 100000;
    // The record grows to 200000 calls, then the oldest 100000 are dropped in one erase instead of
    // one by one.
    if (d.calls.size () >= 2 * keep)
        d.calls.erase (d.calls.begin (), d.calls.begin () + (long)keep);
    d.calls.push_back (call);
}

// Gives the earliest time at which a report will be due, either the front of the queue or the next
// streamed state. The stream only counts while a handle is open, since queueReport drops reports
// for a closed device. Returns false when nothing is pending.
bool nextEvent (const Device& d, Clock::time_point& when)
{
    bool any = false;
    if (!d.queue.empty ())
    {
        when = d.queue.front ().readyAt;
        any = true;
    }
    if (d.present && d.streaming && d.mode == Mode::normal && !d.faults.silent && d.opened)
    {
        when = any ? std::min (when, d.nextDue) : d.nextDue;
        any = true;
    }
    return any;
}

void receive (Device& d, const std::uint8_t* data, std::size_t length, Clock::time_point now)
{
    auto& s = set ();
    // The log keeps the packet as sent, at its real length, before padding.
    d.log.push_back ({ sourceTime (now), std::vector<std::uint8_t> (data, data + length) });
    noteCall (d, { HidCall::write, 0, false });
    if (s.logFile != nullptr)
    {
        const auto ms = std::chrono::duration<double, std::milli> (now - s.origin).count ();
        std::fprintf (s.logFile, "%.3f %s", ms, d.currentPath ().c_str ());
        for (std::size_t i = 0; i < length; ++i)
            std::fprintf (s.logFile, " %02X", data[i]);
        std::fputc ('\n', s.logFile);
        std::fflush (s.logFile);
    }

    // The unit reads a fixed-size report: bytes the host did not send read 0.
    std::uint8_t p[receiveBytes] = {};
    // Longer packets are cut to receiveBytes and shorter ones are zero-filled, so the handlers
    // below may read any byte up to receiveBytes without checking the length.
    std::copy (data, data + std::min (length, (std::size_t)receiveBytes), p);
    const auto readyAt = now + std::chrono::milliseconds (s.options.replyDelayMs);

    // Update mode handles its own packets, and the silent fault does not apply there.
    if (d.mode == Mode::update)
        updateMode (d, p, readyAt);
    else if (!d.faults.silent)
    {
        switch (p[1])
        {
            case cmdSettings:
                applySettings (d, p);
                break;
            case cmdStateRequest:
                queueState (d, false, readyAt);
                break;
            case cmdStateRequestHigh:
                if (d.type == UnitType::Zund)
                    queueState (d, true, readyAt);
                break;
            case cmdIdentify:
                queueReport (d, identifyReply (d), readyAt);
                break;
            case cmdStreamStart:
                // A repeated start does not reset the schedule, so an already running stream keeps
                // its timing.
                if (!d.streaming)
                {
                    d.streaming = true;
                    d.nextDue = readyAt;
                }
                break;
            case cmdStreamStop:
                d.streaming = false;
                break;
            case cmdControl:
                control (d, p);
                break;
            case cmdUpdateEraseOrRequest:
                // Only byte 4 equal to 0xFF asks for firmware update. The device then disappears
                // and comes back after updateModeDelayMs, in update mode or, under the
                // stayOutOfUpdateMode fault, in normal mode.
                if (p[4] == 0xFF)
                {
                    ++d.firmware.updateRequests;
                    goAway (d);
                    d.returning = true;
                    d.returnMode = d.faults.stayOutOfUpdateMode ? Mode::normal : Mode::update;
                    d.returnsAt = sourceTime (now) + std::chrono::milliseconds (s.options.updateModeDelayMs);
                }
                break;
            default:
                break; // unknown commands are ignored, as a unit would
        }
    }

    // Counts every received packet, in either mode and silent or not. Setting the countdown to -1
    // after it reaches 0 keeps it from firing again.
    if (d.unplugCountdown > 0 && --d.unplugCountdown == 0)
    {
        d.unplugCountdown = -1; // fires once
        if (d.present)
            goAway (d);
    }
    s.changed.notify_all ();
}

} // namespace detail

using namespace detail;

// ------------------------------------------------------------------ tables

const char* typeName (UnitType type)
{
    switch (type)
    {
        case UnitType::Zund:
            return "Zund";
        case UnitType::Drov:
            return "Drov";
        case UnitType::Mavn:
            return "Mavn";
        case UnitType::Tosk:
            return "Tosk";
        case UnitType::Pilo:
            return "Pilo";
    }
    // Reached only for a type value outside the listed enumerators.
    return "?";
}

// Matches the five names regardless of case, with no trimming. type is left unchanged when nothing
// matches.
bool parseType (const std::string& text, UnitType& type)
{
    std::string t;
    for (char c : text)
        t += (char)std::tolower ((unsigned char)c);
    const std::pair<const char*, UnitType> names[] = { { "zund", UnitType::Zund },
                                                       { "drov", UnitType::Drov },
                                                       { "mavn", UnitType::Mavn },
                                                       { "tosk", UnitType::Tosk },
                                                       { "pilo", UnitType::Pilo } };
    for (const auto& [n, ty] : names)
        if (t == n)
        {
            type = ty;
            return true;
        }
    return false;
}

// Each layout gives the first image word of the knobs, the knob count, and whether a knob's value
// is the high byte of its word.
KnobLayout knobLayout (UnitType type)
{
    switch (type)
    {
        case UnitType::Zund:
            return { 8, 39, true }; // 16 levels, 16 pans, 7 master pots
        case UnitType::Drov:
            return { 3, 8, false }; // the eight controls
        case UnitType::Mavn:
            return { 6, 18, true }; // 16 levels, main mix left and right
        case UnitType::Tosk:
            return { 8, 22, true };
        case UnitType::Pilo:
            return { 3, 26, false };
    }
    return { 0, 0, true };
}

Image factoryImage (UnitType type, bool primary)
{
    Image im {};
    const auto k = knobLayout (type);
    // Each knob starts at value 128. With highByte the word is 0x8000, otherwise it is 0x0080.
    for (int i = 0; i < k.count; ++i)
    {
        const auto at = (std::size_t) (2 * (k.firstWord + i));
        im[at] = k.highByte ? 0x00 : 0x80;
        im[at + 1] = k.highByte ? 0x80 : 0x00;
    }
    switch (type)
    {
        case UnitType::Zund:
            im[0] = 0x5A; // echoed back by the host in its settings packets
            im[1] = 0x10; // identity nibble: byte 2 carries the role
            im[2] = primary ? 0 : 1;
            break;
        case UnitType::Mavn:
            im[1] = 0x10;
            im[2] = primary ? 0 : 1;
            break;
        case UnitType::Pilo:
            im[1] = 0x10;
            break;
        case UnitType::Drov:
        {
            // Stepped controls on their detents (low bytes of words 3 to 10).
            const std::uint8_t detents[8] = { 240, 2, 128, 10, 10, 0, 3, 8 };
            for (int i = 0; i < 8; ++i)
                im[(std::size_t) (6 + 2 * i)] = detents[i];
            break;
        }
        case UnitType::Tosk:
            break;
    }
    return im;
}

Flash factoryFlash ()
{
    Flash f {};
    // The boot block reads 0xB0 throughout. The rest holds a fixed pattern, so a test can tell
    // erased (0xFF) and programmed bytes apart from untouched ones.
    for (std::size_t i = 0; i < f.size (); ++i)
        f[i] = i < (std::size_t)bootBlockEnd ? (std::uint8_t)0xB0 : (std::uint8_t) (i * 7 + 3) & 0x7F;
    return f;
}

// ------------------------------------------------------------------ the set

void reset ()
{
    // Removes every device and restores default options. The epoch bump invalidates every existing
    // Rack and HID handle, and origin restarts the log's millisecond clock.
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    s.devices.clear ();
    s.options = Options ();
    ++s.epoch;
    s.origin = Clock::now ();
    s.changed.notify_all ();
}

// Devices are appended, so the index is fixed for the life of the set. Example: a Tosk added as
// device 1 with no path or serial becomes "vrack:1" with serial "Tosk-1001". Only Mavn and Zund
// keep a Secondary role; other types are always Primary. The name is cut to maxNameLength.
Rack addRack (const RackSpec& spec)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    auto d = std::make_unique<Device> ();
    const int index = (int)s.devices.size ();
    d->isRack = true;
    d->type = spec.type;
    d->primary = spec.type == UnitType::Mavn || spec.type == UnitType::Zund ? spec.primary : true;
    d->vendorId = rackVendorId;
    d->productId = (std::uint16_t)spec.type;
    d->usagePage = 0xFF00;
    d->usage = 0x0001;
    d->path = spec.path.empty () ? "vrack:" + std::to_string (index) : spec.path;
    d->serial
        = spec.serial.empty () ? std::string (typeName (spec.type)) + "-" + std::to_string (1000 + index) : spec.serial;
    d->manufacturer = spec.manufacturer;
    d->product = spec.product.empty () ? typeName (spec.type) : spec.product;
    d->firmwareVersion = spec.firmwareVersion;
    d->powered = spec.powered;
    d->faults = spec.faults;
    d->unplugCountdown = spec.faults.unplugAfterReceived;
    d->image = spec.useImage ? spec.image : factoryImage (spec.type, d->primary);
    d->name = spec.name.substr (0, (std::size_t)maxNameLength);
    d->flash = factoryFlash ();
    d->noise += (std::uint32_t)index * 7919u;
    s.devices.push_back (std::move (d));
    return Rack (index, s.epoch);
}

// Adds a device that is listed and can be opened, but no Rack handle is returned for it. The path
// defaults to "vhid:" and the device index.
void addDevice (const OtherDevice& device)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    auto d = std::make_unique<Device> ();
    const int index = (int)s.devices.size ();
    d->path = device.path.empty () ? "vhid:" + std::to_string (index) : device.path;
    d->vendorId = device.vendorId;
    d->productId = device.productId;
    d->serial = device.serial;
    d->manufacturer = device.manufacturer;
    d->product = device.product;
    d->usagePage = device.usagePage;
    d->usage = device.usage;
    s.devices.push_back (std::move (d));
}

// Handles only for racks, each holding its device index and the current epoch.
std::vector<Rack> racks ()
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    std::vector<Rack> r;
    for (std::size_t i = 0; i < s.devices.size (); ++i)
        if (s.devices[i]->isRack)
            r.emplace_back ((int)i, s.epoch);
    return r;
}

// The key may be a rack's name, its base or current path, or its position among the racks only.
// Example: with a plain device first, then two racks, key "1" finds the second rack at device
// index 2. An empty Rack is returned when nothing matches.
Rack findRack (const std::string& key)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    int rackIndex = 0;
    for (std::size_t i = 0; i < s.devices.size (); ++i)
    {
        const auto& d = *s.devices[i];
        if (!d.isRack)
            continue;
        if (d.name == key || d.path == key || d.currentPath () == key || std::to_string (rackIndex) == key)
            return Rack ((int)i, s.epoch);
        ++rackIndex;
    }
    return Rack ();
}

void setOptions (const Options& o)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    s.options = o;
    s.changed.notify_all ();
}

Options options ()
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    return s.options;
}

// ------------------------------------------------------------------ Rack

namespace
{
// Runs f on the live rack under the set's lock; returns fallback when the
// handle no longer names a rack.
template <typename F, typename R> R withRack (int id, std::uint64_t epoch, R fallback, F f)
{
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    // Advancing before f means reads see due motions, returns and streamed states. notify_all
    // after f wakes waiters, since f may have changed the device.
    auto* d = rackById (id, epoch);
    if (d == nullptr)
        return fallback;
    advance (*d, Clock::now ());
    R r = f (*d);
    s.changed.notify_all ();
    return r;
}

template <typename F> void withRackDo (int id, std::uint64_t epoch, F f)
{
    // The fallback 0 and the returned 0 only satisfy withRack's result type.
    withRack (id, epoch, 0,
              [&] (Device& d)
              {
                  f (d);
                  return 0;
              });
}
} // namespace

bool Rack::valid () const
{
    return withRack (rackId, epoch, false, [] (Device&) { return true; });
}

Image Rack::image () const
{
    return withRack (rackId, epoch, Image {}, [] (Device& d) { return reportedImage (d); });
}

// Clears running knob motions first, since the next advance would otherwise write them over the
// new image.
void Rack::setImage (const Image& image)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    d.motions.clear ();
                    d.image = image;
                });
}

void Rack::setByte (int index, std::uint8_t value)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    // The image is 120 bytes, and indexes outside it are ignored. setBit and
                    // setWord check the same way.
                    if (index >= 0 && index < 120)
                        d.image[(std::size_t)index] = value;
                });
}

void Rack::setBit (int byte, int bit, bool on)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    if (byte < 0 || byte >= 120 || bit < 0 || bit > 7)
                        return;
                    auto& b = d.image[(std::size_t)byte];
                    b = (std::uint8_t) (on ? (b | (1u << bit)) : (b & ~(1u << bit)));
                });
}

void Rack::setWord (int word, std::uint16_t value)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    if (word < 0 || word >= 60)
                        return;
                    // Little-endian. Example: word 5 set to 0x1234 puts 0x34 in byte 10 and 0x12
                    // in byte 11.
                    d.image[(std::size_t) (2 * word)] = (std::uint8_t) (value & 0xFF);
                    d.image[(std::size_t) (2 * word + 1)] = (std::uint8_t) (value >> 8);
                });
}

void Rack::setKnob (int knobIndex, std::uint8_t value)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    // A motion on the same knob is cancelled first, so the value set here sticks.
                    d.motions.erase (std::remove_if (d.motions.begin (), d.motions.end (),
                                                     [&] (const Motion& m) { return m.knob == knobIndex; }),
                                     d.motions.end ());
                    setKnobValue (d, knobIndex, value);
                });
}

std::uint8_t Rack::knob (int knobIndex) const
{
    return withRack (rackId, epoch, (std::uint8_t)0,
                     [&] (Device& d) { return (std::uint8_t)knobValue (d, knobIndex); });
}

void Rack::turnKnob (int knobIndex, std::uint8_t target, int msPerStep)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    if (knobIndex < 0 || knobIndex >= knobLayout (d.type).count)
                        return;
                    d.motions.erase (std::remove_if (d.motions.begin (), d.motions.end (),
                                                     [&] (const Motion& m) { return m.knob == knobIndex; }),
                                     d.motions.end ());
                    // The motion starts from the knob's current value, now. msPerStep is at least
                    // 1 so that advance never divides by zero.
                    d.motions.push_back (
                        { knobIndex, knobValue (d, knobIndex), target, Clock::now (), std::max (1, msPerStep) });
                });
}

bool Rack::turning () const
{
    return withRack (rackId, epoch, false, [] (Device& d) { return !d.motions.empty (); });
}

void Rack::setPowered (bool on)
{
    withRackDo (rackId, epoch, [&] (Device& d) { d.powered = on; });
}

void Rack::setFaults (const Faults& f)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    // The unplug countdown restarts from the new faults, and 0 means unplug now. A
                    // positive count fires after that many received packets.
                    d.faults = f;
                    d.unplugCountdown = f.unplugAfterReceived;
                    if (d.unplugCountdown == 0)
                    {
                        d.unplugCountdown = -1;
                        if (d.present)
                            goAway (d);
                    }
                });
}

Faults Rack::faults () const
{
    return withRack (rackId, epoch, Faults {}, [] (Device& d) { return d.faults; });
}

void Rack::setFirmwareVersion (int version)
{
    withRackDo (rackId, epoch, [&] (Device& d) { d.firmwareVersion = version; });
}

void Rack::setPrimary (bool primary)
{
    withRackDo (rackId, epoch,
                [&] (Device& d)
                {
                    // Only pair types have a role. It is also mirrored in image byte 2, where
                    // factoryImage puts it.
                    if (d.type != UnitType::Mavn && d.type != UnitType::Zund)
                        return;
                    d.primary = primary;
                    d.image[2] = primary ? 0 : 1;
                });
}

void Rack::unplug ()
{
    withRackDo (rackId, epoch,
                [] (Device& d)
                {
                    // Also cancels a pending scheduled return, so the rack stays away until
                    // replug.
                    if (d.present || d.returning)
                        goAway (d);
                });
}

void Rack::replug ()
{
    withRackDo (rackId, epoch,
                [] (Device& d)
                {
                    // A rack on its way back returns at once, in the mode it was due to return in.
                    if (!d.present)
                        comeBack (d, d.returning ? d.returnMode : d.mode);
                });
}

bool Rack::plugged () const
{
    return withRack (rackId, epoch, false, [] (Device& d) { return d.present; });
}

UnitType Rack::type () const
{
    // A handle that names no rack reads as Tosk.
    return withRack (rackId, epoch, UnitType::Tosk, [] (Device& d) { return d.type; });
}

std::string Rack::name () const
{
    return withRack (rackId, epoch, std::string (), [] (Device& d) { return d.name; });
}

std::string Rack::path () const
{
    return withRack (rackId, epoch, std::string (), [] (Device& d) { return d.currentPath (); });
}

std::uint16_t Rack::productId () const
{
    return withRack (rackId, epoch, (std::uint16_t)0, [] (Device& d) { return d.currentProductId (); });
}

bool Rack::streaming () const
{
    return withRack (rackId, epoch, false, [] (Device& d) { return d.streaming; });
}

bool Rack::sessionOn () const
{
    return withRack (rackId, epoch, false, [] (Device& d) { return d.session; });
}

int Rack::identifyUnitCount () const
{
    return withRack (rackId, epoch, 0, [] (Device& d) { return d.identifyUnit; });
}

bool Rack::open () const
{
    return withRack (rackId, epoch, false, [] (Device& d) { return d.opened; });
}

std::vector<Received> Rack::received () const
{
    return withRack (rackId, epoch, std::vector<Received> (), [] (Device& d) { return d.log; });
}

std::vector<std::vector<std::uint8_t>> Rack::receivedBytes () const
{
    return withRack (rackId, epoch, std::vector<std::vector<std::uint8_t>> (),
                     [] (Device& d)
                     {
                         std::vector<std::vector<std::uint8_t>> r;
                         for (const auto& e : d.log)
                             r.push_back (e.bytes);
                         return r;
                     });
}

std::vector<HidCall> Rack::calls () const
{
    return withRack (rackId, epoch, std::vector<HidCall> (), [] (Device& d) { return d.calls; });
}

void Rack::clearReceived ()
{
    withRackDo (rackId, epoch,
                [] (Device& d)
                {
                    d.log.clear ();
                    d.calls.clear ();
                });
}

namespace
{
// Checks done under the lock, then sleeps on changed until a change or the deadline, re-resolving
// the rack after every wake-up. Returns false once the rack is gone. At the deadline done is
// checked once more, so a change that arrived with the timeout still counts.
template <typename Done> bool waitFor (int id, std::uint64_t epoch, int timeoutMs, Done done)
{
    auto& s = set ();
    std::unique_lock<std::mutex> g (s.lock);
    const auto deadline = Clock::now () + std::chrono::milliseconds (std::max (0, timeoutMs));
    for (;;)
    {
        auto* d = rackById (id, epoch);
        if (d == nullptr)
            return false;
        if (done (*d))
            return true;
        if (s.changed.wait_until (g, deadline) == std::cv_status::timeout)
        {
            d = rackById (id, epoch);
            return d != nullptr && done (*d);
        }
    }
}
} // namespace

bool Rack::waitForReceived (std::size_t count, int timeoutMs) const
{
    return waitFor (rackId, epoch, timeoutMs, [&] (const Device& d) { return d.log.size () >= count; });
}

bool Rack::waitForCommand (std::uint8_t command, int timeoutMs) const
{
    return waitFor (rackId, epoch, timeoutMs,
                    [&] (const Device& d)
                    {
                        // Looks through every logged packet for the command in byte 1, not only
                        // those received since the wait began.
                        for (const auto& e : d.log)
                            if (e.bytes.size () > 1 && e.bytes[1] == command)
                                return true;
                        return false;
                    });
}

int Rack::droppedReports () const
{
    return withRack (rackId, epoch, 0, [] (Device& d) { return d.dropped; });
}

Flash Rack::flash () const
{
    return withRack (rackId, epoch, Flash {}, [] (Device& d) { return d.flash; });
}

FirmwareRecord Rack::firmware () const
{
    return withRack (rackId, epoch, FirmwareRecord {}, [] (Device& d) { return d.firmware; });
}

void setTimeSource (TimeSource source) { detail::timeSource ().store (source); }

// True when no open, present device at one of the given paths has a due reply still queued, or has
// had a reply taken without another call on its handle since. Streamed states never count.
bool repliesCollected (const std::vector<std::string>& paths)
{
    auto& s = detail::set ();
    std::lock_guard<std::mutex> g (s.lock);
    const auto now = Clock::now ();
    for (const auto& d : s.devices)
    {
        if (!d->present || !d->opened || std::find (paths.begin (), paths.end (), d->currentPath ()) == paths.end ())
            continue;
        if (d->replyTaken)
            return false;
        for (const auto& p : d->queue)
            if (p.reply && p.readyAt <= now)
                return false;
    }
    return true;
}

} // namespace vrack
