#pragma once

// The firmware update of the one attached rack, as plain code: questions,
// the file checks, the update-mode request, the erase, the row loop and every
// way it can end. It reaches the world through three small interfaces
// declared here, so the whole sequence runs in a test without a window and
// without real waits:
//   Transport    the rack on the default connection slot (enumerate, open,
//                write, bounded read)
//   Prompter     the user (questions, messages, the file chooser, the
//                progress window with its own writing thread)
//   UpdateOwner  what the main component must do (stop its readers, forget
//                its racks)
// (the last two in firmware/UpdateHost.h, which the main component
// implements)
// and waits through the injectable clock (orvane::Clock).
//
// Threads: run () and everything it calls directly belong to the message
// thread. The row loop (writeRows) and the timed bars run on the progress
// window's thread while the message thread waits in that window's modal loop;
// the two never touch the rack at the same time.

#include "firmware/FirmwarePackets.h"
#include "firmware/Hexfile.h"
#include "firmware/UpdateHost.h"
#include "link/Clock.h"
#include "link/juce_hid.h"

#include <array>
#include <functional>
#include <juce_core/juce_core.h>
#include <memory>

namespace firmware
{

//==============================================================================
class Transport
{
public:
    virtual ~Transport () = default;

    // Every HID device attached now, in enumeration order.
    virtual juce::Array<hid::DeviceInfo> enumerate () = 0;

    // Opens `device` on the default connection slot; true when it is open.
    virtual bool open (const hid::DeviceInfo& device) = 0;
    virtual bool isOpen () = 0;
    virtual void close () = 0;

    // Sends one output report (data[0] is the report id 0). Returns the error
    // text, empty on success.
    virtual juce::String write (const std::uint8_t* data, int length) = 0;

    // Takes the next input report, waiting at most `timeoutMs`. Returns the
    // byte count, 0 when none arrived in time, -1 when the slot is closed or
    // the read failed; `error` receives the error text (empty on success).
    virtual int read (std::uint8_t* data, int length, int timeoutMs, juce::String& error) = 0;
};

// The real rack: the default connection slot of the hid layer.
class HidTransport final : public Transport
{
public:
    juce::Array<hid::DeviceInfo> enumerate () override;
    bool open (const hid::DeviceInfo& device) override;
    bool isOpen () override;
    void close () override;
    juce::String write (const std::uint8_t* data, int length) override;
    int read (std::uint8_t* data, int length, int timeoutMs, juce::String& error) override;
};

//==============================================================================
// The unit types a firmware file name can announce, in the order the name is
// searched for them.
struct FileMarker
{
    const char* marker; // "down_Zund"
    units::UnitType type;
    const char* unitName; // "Zund"
    const char* questionPiece; // "AN Zund"
};
extern const std::array<FileMarker, 5> fileMarkers;

// The name of a unit type code ("Zund" ...), "unknown unit" otherwise.
juce::String unitName (int unitType);

// What the file name says, taken from the name alone (never from its folder).
struct FileNameCheck
{
    enum class Verdict
    {
        ok,
        notHex, // its extension does not contain "hex" (letter case counts)
        noDown, // the name does not contain "down"
        noUnit, // none of the unit markers
    };
    Verdict verdict = Verdict::ok;
    const FileMarker* unit = nullptr;
    juce::String version; // first character after the name's second '_', may be empty
};
FileNameCheck checkFileName (const juce::File& file);

//==============================================================================
class FirmwareUpdate
{
public:
    // Every wait, bound and count of the sequence.
    struct Timing
    {
        int barSteps = 100; // a timed bar: 100 steps of 40 ms
        int barStepMs = 40;
        int connectTries = 100; // ConnectToDevice: tries, 100 ms apart
        int connectTryMs = 100;
        int updateModePollMs = 10000; // after the request: look for the rack in its update mode this long
        int updateModePollStepMs = 100;
        int beforeRowsMs = 100; // after the erase acknowledgement, before the first row
        int ackWaitMs = 100; // one attempt of a row acknowledgement read
        int eraseAckWaitMs = 500; // one attempt of the erase acknowledgement read
        int rowPauseMs = 50; // after a row is written, and after its acknowledgement
        int beforeFinishMs = 300;
        int afterUpdateMs = 500;
        int writeRetries = 5;
        int readRetries = 10;
        int maxDrainReports = 64; // stale reports dropped before a row, at most
    };

    // How the sequence ended.
    enum class Outcome
    {
        notStarted, // Cancel in the first question: nothing changed
        cancelled, // the user stopped it or no rack could be used; no packet sent, racks rescanned
        refused, // the file or the rack was refused; no packet sent, racks rescanned
        failed, // the rack did not go through the update
        updated, // every row acknowledged and the finish sent
    };

    FirmwareUpdate (Transport& transport, Prompter& prompter, UpdateOwner& owner, juce::File supportFolder,
                    orvane::Clock& clock = orvane::Clock::get ());

    // The whole sequence (message thread). Returns how it ended.
    Outcome handleFirmwareUpdate ();

    // --- the raw exchange (message thread, or the progress thread while the
    // message thread waits in the progress window)

    // Enumerates; counts the racks (vendor 0x04D8) and gives the product id
    // of the last one. Returns its index in hidDevices, -1 when there is none
    // (productId is then left as it was).
    int ScanForDevices (int& rackCount, juce::uint16& productId);

    // Opens hidDevices[index] (an empty record for an index outside it) on
    // the default slot, one try every connectTryMs, at most connectTries.
    // Returns the tries used: 0 when the slot was already open, 1 ..
    // connectTries - 1 when a try opened it; connectTries means failure, after
    // the warning "Device not responding - Power cycle and re-try".
    int ConnectToDevice (int index);
    bool connectFailed (int tries) const { return tries >= timing.connectTries; }

    // Writes one report, again up to `retries` times while it fails and the
    // slot is open. The last error text goes to lastHidError; true on success.
    bool writeCurrentHID (const std::uint8_t* data, int length, int retries);

    // Reads one report (each attempt waits at most `waitMs`), again up to
    // `retries` times while none arrives. Returns the byte count, 0 when no
    // report came, -1 when the slot is closed or the device failed: only a
    // positive result is a reply.
    int readCurrentHID (std::uint8_t* data, int length, int retries, int waitMs);

    // Drops every input report the rack has already sent, so an old report
    // cannot stand for the reply to the next packet.
    void drainInput ();

    // Runs one progress window: a timed bar ("Putting Unit Into DFU Mode",
    // "Erasing Flash") or the row loop ("Updating Firmware").
    void DoAProgessBar (const juce::String& text, bool timedOnly);

    // --- the progress window's thread
    void runTimedBar (Progress& progress);
    void writeRows (Progress& progress);

    // --- state
    juce::Array<hid::DeviceInfo> hidDevices;
    std::array<std::uint8_t, 32> hidBuffer {};
    juce::String lastHidError;
    bool firmwareOk = false; // set before the rows, cleared by the row loop on failure
    std::unique_ptr<CHexFileManip> hexFile;
    Timing timing;

    static constexpr const char* title = "Firmware Update";

private:
    Outcome endAfterReaders (Outcome outcome);
    void pauseMs (int ms);
    void waitUntil (orvane::Clock::TimePoint deadline);

    Transport& transport;
    Prompter& prompter;
    UpdateOwner& owner;
    const juce::File supportFolder;
    orvane::Clock& clock;
};

} // namespace firmware
