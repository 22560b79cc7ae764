#pragma once

// Virtual racks: simulated Vorl units standing behind hidapi's C API.
//
// This library defines every function of <hidapi/hidapi.h> over one
// process-wide set of virtual HID devices. Linked into a test in place of
// hidapi, the test sets the racks up and drives them through this header; the
// application's own link code runs unchanged against them. Built as a shared
// library and preloaded, it runs the unchanged Orvane binary against a rack set
// read from a file (see README.md in this folder).
//
// Each rack answers the wire protocol as a unit would: state reports (the
// Zund's in two halves, kinds 3 and 4) laid out from its 120-byte register
// image, identify replies, streaming, settings applied to its switches,
// session, direct outputs, rename, identify-unit, and the firmware-update mode
// with a 64 KiB flash. Every output report a rack receives is logged with its
// arrival time, so a test asserts what the rack got, not what the sender meant.
//
// Time: nothing runs in the background. Reports that fall due (streaming,
// delayed replies) are produced when a reader asks for them; a read waits at
// most its timeout. reset() returns everything to the empty state.
//
// Threads: any thread may call any function here or in hidapi at any time;
// one lock guards the whole rack set.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vrack
{

using Clock = std::chrono::steady_clock;
using Image = std::array<std::uint8_t, 120>;
using Flash = std::array<std::uint8_t, 65536>;

constexpr std::uint16_t rackVendorId = 0x04D8;

// The unit type code is the rack's USB product id.
enum class UnitType : std::uint16_t
{
    Zund = 1,
    Drov = 2,
    Mavn = 3,
    Tosk = 4,
    Pilo = 5,
};

// "Zund", "Drov", "Mavn", "Tosk", "Pilo"; parse accepts these (any case).
const char* typeName (UnitType type);
bool parseType (const std::string& text, UnitType& type);

// Where a unit keeps its potentiometers: knob index k is image word
// firstWord + k; the value sits in the word's high byte (Tosk, Mavn, Zund) or
// low byte (Pilo, Drov).
struct KnobLayout
{
    int firstWord;
    int count;
    bool highByte;
};
KnobLayout knobLayout (UnitType type);

// A register image that a freshly powered unit of this type reports: every
// potentiometer at 128 (the Drov's stepped controls on a detent), every switch
// off, the identity bytes of its role (Mavn, Zund).
Image factoryImage (UnitType type, bool primary);

// The flash of a rack before any update: a boot block below 0x1100 and the old
// firmware above it, neither of them 0xFF.
Flash factoryFlash ();

// What can go wrong with a rack. Defaults: a well-behaved unit.
struct Faults
{
    bool silent = false; // answers nothing at all (no identify reply, no state)
    int identifyLength = 0; // > 0: identify replies have this many bytes
    int shortReportLength = 0; // > 0: state reports are cut to this many bytes
    bool garbageReports = false; // state reports are replaced by pseudo-random bytes
    int unplugAfterReceived = -1; // >= 0: unplugged once it has received this many more reports
    int ackRowsThenStop = -1; // >= 0: acknowledges this many firmware rows, then stops answering
    bool stayOutOfUpdateMode = false; // restarts with its own product id after the update request
};

// One rack (a unit) or another HID device (keyboard, mouse) of the set.
struct RackSpec
{
    RackSpec () = default;
    RackSpec (UnitType unitType, bool isPrimary = true)
        : type (unitType)
        , primary (isPrimary)
    {
    }

    UnitType type = UnitType::Tosk;
    bool primary = true; // Mavn and Zund only: Primary or Secondary
    std::string name; // at most 8 characters are kept
    int firmwareVersion = 8;
    std::string serial; // default: derived from the rack's index
    std::string path; // default: derived from the rack's index
    std::string manufacturer = "Vorl";
    std::string product; // default: the type name
    bool powered = true; // unpowered: potentiometer words read 0xFFFF
    bool useImage = false; // true: start from `image` instead of factoryImage
    Image image {};
    Faults faults;
};

struct OtherDevice
{
    std::uint16_t vendorId = 0x046D;
    std::uint16_t productId = 0xC31C;
    std::string path; // default: derived from its index
    std::string serial;
    std::string manufacturer = "Logitech";
    std::string product = "USB Keyboard";
    std::uint16_t usagePage = 1;
    std::uint16_t usage = 6;
};

// One output report as the rack received it: bytes[0] is the report id, so
// bytes[1] is the command code and bytes[2] the sequence byte.
struct Received
{
    Clock::time_point time;
    std::vector<std::uint8_t> bytes;
};

// One call on the rack's open handle, as the rack saw it: an output report
// written, or a read with the time it would wait at most (-1: no limit) and
// whether it ended with a report. Shows how a reader uses the rack (one
// read between two packets, no long read sat out) without measuring time.
struct HidCall
{
    enum Kind
    {
        write,
        read
    };
    Kind kind = write;
    int timeoutMs = 0;
    bool gotReport = false;
};

// Firmware-update bookkeeping of one rack.
struct FirmwareRecord
{
    int updateRequests = 0; // dfuRequest received in normal mode
    int erases = 0; // erase requests carried out
    int rowsWritten = 0; // rows written into the flash
    int rowsRefused = 0; // rows with a bad sum, too long, or below 0x1100
    int finishes = 0; // dfuFinish received
};

// Handle to one rack of the current set. Cheap to copy; after reset() or for a
// device that is not a rack every call does nothing and queries return
// defaults.
class Rack
{
public:
    Rack () = default;
    Rack (int id, std::uint64_t setEpoch)
        : rackId (id)
        , epoch (setEpoch)
    {
    }

    int id () const { return rackId; }
    bool valid () const;

    // --- set-up and driving (each takes effect at once)
    Image image () const; // the image as the rack reports it now
    void setImage (const Image& image);
    void setByte (int index, std::uint8_t value);
    void setBit (int byte, int bit, bool on);
    void setWord (int word, std::uint16_t value);
    void setKnob (int knobIndex, std::uint8_t value); // by knobLayout of the type
    std::uint8_t knob (int knobIndex) const;
    // Turns a knob one step toward `target` every `msPerStep` milliseconds,
    // starting now, as a hand on the knob would. setKnob cancels it.
    void turnKnob (int knobIndex, std::uint8_t target, int msPerStep = 10);
    bool turning () const;

    void setPowered (bool on);
    void setFaults (const Faults& faults);
    Faults faults () const;
    void setFirmwareVersion (int version);
    void setPrimary (bool primary); // also writes the role into the image

    void unplug (); // open handles fail from now on
    void replug (); // back, as after a power cycle
    bool plugged () const;

    // --- what the rack knows
    UnitType type () const;
    std::string name () const; // as the rack reports it (renames included)
    std::string path () const; // current path (differs in update mode)
    std::uint16_t productId () const; // the type code, or 0 in update mode
    bool streaming () const;
    bool sessionOn () const;
    int identifyUnitCount () const; // ctlIdentifyUnit received
    bool open () const; // a handle holds it now

    std::vector<Received> received () const; // every output report, oldest first
    std::vector<std::vector<std::uint8_t>> receivedBytes () const;
    std::vector<HidCall> calls () const; // writes and reads on its handles, oldest first (a read when it ends)
    void clearReceived (); // and the calls
    // Wait, at most timeoutMs, until the log holds `count` reports, or one
    // whose command byte (bytes[1]) is `command`; true when it happened.
    // For tests whose sender runs on another thread. The default is a
    // deadline no healthy sender comes near, even on a machine under load.
    static constexpr int generousWaitMs = 20000;
    bool waitForReceived (std::size_t count, int timeoutMs = generousWaitMs) const;
    bool waitForCommand (std::uint8_t command, int timeoutMs = generousWaitMs) const;
    int droppedReports () const; // input reports lost to a full queue

    Flash flash () const;
    FirmwareRecord firmware () const;

private:
    int rackId = -1;
    std::uint64_t epoch = 0;
};

// --- the set
void reset (); // no devices, default options, empty logs (log and control files stay as set)
Rack addRack (const RackSpec& spec);
void addDevice (const OtherDevice& device);
std::vector<Rack> racks (); // in enumeration order
Rack findRack (const std::string& nameOrPath); // by name, path or index text; invalid when none

struct Options
{
    int streamPeriodMs = 20; // interval of streamed state reports
    int replyDelayMs = 0; // delay before any reply is readable
    int inputQueueLength = 30; // reports kept unread per open device; the oldest is dropped
    int updateModeDelayMs = 1000; // absent after the update request, then back with product id 0
    int blockingReadLimitMs = -1; // hid_read in blocking mode waits at most this long (-1: no limit)
};
void setOptions (const Options& options);
Options options ();

// --- files (used by the preloaded library; usable in-process)
// Reads a rack-set description (format in README.md) and replaces the set
// with it. On error returns false, leaves the set unchanged and says why.
bool loadRackSet (const std::string& text, std::string& error);
bool loadRackSetFile (const std::string& path, std::string& error);

// Runs one control command ("knob 0 3 128", "turn Tosk 3 200 20", ...; see
// README.md). Returns false with a reason for a bad command.
bool applyCommand (const std::string& line, std::string& error);

// The clock that stamps what the racks receive (Received::time): the steady
// clock by default (null). A test that runs its prescribed waits on a clock
// of its own installs that clock here, so the log shows each wait at its
// length, in order. The stamps and a rack's restart after a firmware-update
// request or finish (updateModeDelayMs) follow it; reply delays, streaming,
// knob turns and read timeouts keep real time. reset() leaves it as set.
using TimeSource = Clock::time_point (*) ();
void setTimeSource (TimeSource source);

// Whether every answer that the racks at `paths` have given (to a state or
// identify request; streamed reports are no answers) has been taken up: none
// lies unread on an open handle, and the thread that read the last one has
// called into hidapi again since (as a reader thread does once it has filed
// the report). A test clock waits for this for the racks that reader threads
// read, with PacketReader::allQueuesSent, before its time moves on. Answers
// still held back by replyDelayMs do not count.
bool repliesCollected (const std::vector<std::string>& paths);

// Appends every received output report to this file, one line each. Empty
// path: no file.
void setLogFile (const std::string& path);

// Takes commands from this FIFO or growing text file; it is looked at, at most
// every 20 ms, whenever a hidapi function runs. Empty path: none.
void setControlFile (const std::string& path);
void pollControlFile (); // looks at it now

} // namespace vrack
