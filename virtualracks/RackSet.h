#pragma once

// Inside the virtual racks: the simulated devices and the one lock that
// guards them. Not for users of the library (see VirtualRacks.h).

#include "virtualracks/VirtualRacks.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace vrack::detail
{

// Command codes and report kinds of the wire protocol, as the unit sees them.
enum : std::uint8_t
{
    cmdSettings = 0x01,
    cmdStateRequest = 0x03,
    cmdStateRequestHigh = 0x04,
    cmdIdentify = 0x05,
    cmdStreamStart = 0x07,
    cmdStreamStop = 0x08,
    cmdUpdateEraseOrRequest = 0x0B,
    cmdUpdateRow = 0x0C,
    cmdUpdateFinish = 0x0E,
    cmdControl = 0x0F,

    ctlSession = 1,
    ctlDirectOutputs = 3,
    ctlRename = 4,
    ctlIdentifyUnit = 5,

    rptState = 3,
    rptStateHigh = 4,
    rptIdentify = 5,
};

constexpr int reportBytes = 62; // every input report a unit sends
constexpr int receiveBytes = 64; // output reports are read as this many (missing bytes are 0)
constexpr int bootBlockEnd = 0x1100; // flash below this is never erased or written
constexpr int maxNameLength = 8;

struct Motion
{
    int knob;
    int from;
    int target;
    Clock::time_point start;
    int msPerStep;
};

struct Pending
{
    Clock::time_point readyAt;
    std::vector<std::uint8_t> bytes;
    bool reply = false; // an answer to something received (not a streamed report)
};

enum class Mode
{
    normal,
    update,
};

// One HID device of the set: a rack, or another device that only enumerates.
struct Device
{
    bool isRack = false;
    std::string path, serial, manufacturer, product;
    std::uint16_t vendorId = 0, productId = 0, usagePage = 0, usage = 0;

    // --- rack state (all guarded by the set's lock)
    UnitType type = UnitType::Tosk;
    bool primary = true;
    int firmwareVersion = 0;
    bool powered = true;
    Faults faults;
    int unplugCountdown = -1;
    Image image {};
    std::string name;
    std::vector<Motion> motions;

    bool present = true;
    int generation = 0; // bumps when the device goes away; older handles are dead
    bool opened = false;
    Mode mode = Mode::normal;
    bool returning = false; // absent for a restart, back at returnsAt in returnMode
    Mode returnMode = Mode::normal;
    Clock::time_point returnsAt;

    bool streaming = false;
    bool session = false;
    Clock::time_point nextDue;
    std::deque<Pending> queue;
    bool replyTaken = false; // the last call on the open handle read a reply (not yet followed by another)
    int dropped = 0;
    int identifyUnit = 0;
    std::uint32_t noise = 0x12345678u;

    std::vector<Received> log;
    std::vector<HidCall> calls;
    Flash flash {};
    FirmwareRecord firmware;
    int rowsSeen = 0;

    std::string currentPath () const;
    std::uint16_t currentProductId () const;
    std::string currentProduct () const;
};

struct Set
{
    std::mutex lock;
    std::condition_variable changed;
    std::uint64_t epoch = 1;
    std::vector<std::unique_ptr<Device>> devices;
    Options options;
    Clock::time_point origin = Clock::now ();
    std::FILE* logFile = nullptr;
    std::string logPath;
};

Set& set ();

// Looks at the control file when 20 ms have passed since the last look.
// Called by the hidapi functions before they take the set's lock.
void pollControlSometimes ();
// Looks at the control file now. A read calls it when it starts and each time
// it wakes, before it takes the set's lock, so a command written before a
// report falls due rides that report.
void pollControlNow ();

// Everything below expects the set's lock to be held.
Device* rackById (int id, std::uint64_t epoch);
void advance (Device& d, Clock::time_point now); // restarts, knob motions, due stream reports
void receive (Device& d, const std::uint8_t* data, std::size_t length, Clock::time_point now);
std::atomic<TimeSource>& timeSource (); // stamps of the received log; null: `now`
Clock::time_point sourceTime (Clock::time_point now); // the time source's time, or `now` without one
void goAway (Device& d); // unplugged or restarting: handles die
void comeBack (Device& d, Mode mode);
bool nextEvent (const Device& d, Clock::time_point& when);
void noteCall (Device& d, const HidCall& call); // into the rack's call log (racks only; the newest kept)
void setKnobValue (Device& d, int knob, int value);
int knobValue (const Device& d, int knob);

} // namespace vrack::detail
