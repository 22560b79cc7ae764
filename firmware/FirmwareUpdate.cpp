/*
 * Runs the firmware update of one attached rack, from the first question to the end. The message
 * thread asks, scans, checks the file name and the file, puts the rack into its update mode and
 * erases it. It then hands the row loop to the progress window's thread and waits there. Each exit
 * before the rows goes through endAfterReaders, which closes the slot and rescans or forgets the
 * racks. hidBuffer and hexFile are used by both threads, one after the other; ScanForDevices must
 * come before ConnectToDevice, and the hex file must be parsed before the erase and the rows.
 */
#include "firmware/FirmwareUpdate.h"

#include "link/Protocol.h"
#include "units/UnitTypes.h"

#include <cstring>

namespace firmware
{

namespace
{

const char* const warningTitle = "Warning";
const char* const errorTitle = "ERROR";

const char* const introText = "Are you sure you want to update rack firmware?";
const char* const introDetail
    = "Only connect one Vorl outboard rack to your computer and click OK to select the firmware .hex file, the file "
      "name will start with 'down' and include the rack name eg 'down_Zund_7.hex' for the Zund rack.";
const char* const noRacksText = "No racks founds";
const char* const noRacksDetail = "Connect a rack for firmware update";
const char* const manyRacksText = "Multiple racks found";
const char* const manyRacksDetail = "Only connect one unit for firmware update";
const char* const notRespondingText = "Device not responding - Power cycle and re-try";
const char* const chooserTitle = "Select The .hex Firmware File For Your Unit";
const char* const chooserPattern = "*.hex";
const char* const cancelledText = "Update Cancelled";
const char* const notFirmwareText = "Not A Firmware File";
const char* const unexpectedNameText = "Unexpected Filename";
const char* const unexpectedNameDetail = "The Filename Should Be In The Format down_xxxx_x.hex";
const char* const noUnitInNameText = "Rack Type Not Part Of File Name, Firmware Cancelled";
const char* const brickText = "INSTALLING THE WRONG FIRMWARE CAN BRICK YOUR HARDWARE";
const char* const brickDetail = "ARE YOU ABSOLUTELY SURE YOU HAVE SELECTED THE CORRECT FIRMWARE AND WANT TO REFLASH "
                                "THE ATTACHED RACK?";
const char* const requestFailedText = "Unit Didn't Respond To DFU Request, Power Cycle And Retry";
const char* const notInUpdateModeText = "Device Not In DFU Mode - Power Cycle And Retry";
const char* const eraseFailedText = "Unit Didn't Respond To Erase Requests, Power Cycle And Retry";
const char* const noEraseAckText = "Unit Didn't Respond After Erase, Power Cycle And Retry";
const char* const rowsFailedText = "Unit Not Responding, Power Cycle And Retry";
const char* const reconnectText = "Power Off and Disconnect/ Reconnect The Unit";

const char* const updateModeBar = "Putting Unit Into DFU Mode";
const char* const eraseBar = "Erasing Flash";
const char* const rowsBar = "Updating Firmware";

} // namespace

// checkFileName searches these in this order and keeps the first marker the name contains.
const std::array<FileMarker, 5> fileMarkers { {
    { "down_Zund", units::UnitType::zund, "Zund", "AN Zund" },
    { "down_Mavn", units::UnitType::mavn, "Mavn", "AN Mavn" },
    { "down_Tosk", units::UnitType::tosk, "Tosk", "AN Tosk" },
    { "down_Pilo", units::UnitType::pilo, "Pilo", "AN Pilo" },
    { "down_Drov", units::UnitType::drov, "Drov", "A Drov" },
} };

// Compares the code of each marker's type with unitType. A code that matches no marker gives the
// fallback text.
juce::String unitName (int unitType)
{
    for (const auto& m : fileMarkers)
        if (units::code (m.type) == unitType)
            return m.unitName;
    return "unit of unknown type";
}

// The checks run in this order and stop at the first failure. All are case-sensitive: an extension
// without "hex" fails (".HEX" fails too), then a name without "down", then a name with no marker.
FileNameCheck checkFileName (const juce::File& file)
{
    FileNameCheck check;
    const auto name = file.getFileName ();
    if (!file.getFileExtension ().contains ("hex"))
    {
        check.verdict = FileNameCheck::Verdict::notHex;
        return check;
    }
    if (!name.contains ("down"))
    {
        check.verdict = FileNameCheck::Verdict::noDown;
        return check;
    }
    for (const auto& m : fileMarkers)
    {
        if (name.contains (m.marker))
        {
            check.unit = &m;
            break;
        }
    }
    if (check.unit == nullptr)
    {
        check.verdict = FileNameCheck::Verdict::noUnit;
        return check;
    }
    // The version is the first character after the second underscore. "down_Zund_7.hex" gives
    // "Zund_7.hex", then "7.hex", then "7". A name with only one underscore gives an empty
    // version.
    check.version
        = name.fromFirstOccurrenceOf ("_", false, false).fromFirstOccurrenceOf ("_", false, false).substring (0, 1);
    return check;
}

//==============================================================================
// The real transport.

juce::Array<hid::DeviceInfo> HidTransport::enumerate () { return hid::getAllDevicesAvailable (); }

bool HidTransport::open (const hid::DeviceInfo& device)
{
    // Returns the hid layer's connection status after the attempt, not a result of the call
    // itself.
    hid::changeConnection (true, device, false);
    return hid::connectionStatus ();
}

bool HidTransport::isOpen () { return hid::connectionStatus (); }

void HidTransport::close () { hid::disconnect (); }

juce::String HidTransport::write (const std::uint8_t* data, int length)
{
    return hid::getConnectedDevice ().write (data, (size_t)length, hid::writeBlocking ());
}

int HidTransport::read (std::uint8_t* data, int length, int timeoutMs, juce::String& error)
{
    // A closed slot is reported as -1 with the hid layer's unknown-error text, before any read is
    // tried. A count of (size_t)-1 from readTimeout also becomes -1.
    if (!hid::connectionStatus ())
    {
        error = hid::unknownErrorText;
        return -1;
    }
    size_t count = 0;
    error = hid::getConnectedDevice ().readTimeout (data, (size_t)length, timeoutMs, &count);
    return count == (size_t)-1 ? -1 : (int)count;
}

//==============================================================================

FirmwareUpdate::FirmwareUpdate (Transport& t, Prompter& p, UpdateOwner& o, juce::File folder, orvane::Clock& c)
    : transport (t)
    , prompter (p)
    , owner (o)
    , supportFolder (std::move (folder))
    , clock (c)
{
}

// Every wait goes through the clock passed to the constructor, so a different clock can replace
// real sleeping.
void FirmwareUpdate::pauseMs (int ms) { clock.pause (orvane::Millis (ms)); }

void FirmwareUpdate::waitUntil (orvane::Clock::TimePoint deadline)
{
    // Rounds the time left up to whole milliseconds, so the wait never ends before the deadline.
    // With 12.3 ms left it pauses 13 ms; a deadline already passed pauses not at all.
    const auto left = std::chrono::ceil<orvane::Millis> (deadline - clock.now ());
    if (left.count () > 0)
        clock.pause (left);
}

// ---- Message thread: the sequence ------------------------------------------------

FirmwareUpdate::Outcome FirmwareUpdate::handleFirmwareUpdate ()
{
    // The timers stop before the first question, so they are stopped even when the user cancels
    // there and the result is notStarted.
    owner.stopScanAndEditorTimers ();

    if (!prompter.askOkCancel (title, introText, introDetail))
        return Outcome::notStarted;

    // The readers go only once the user agrees. From here, every exit before the rows goes through
    // endAfterReaders.
    owner.stopAndDeleteReaders ();

    // Exactly one rack.
    int rackCount = 0;
    juce::uint16 productId = 0;
    int index = -1;
    // Scans until exactly one rack is present, so on leaving, index and productId both name that
    // single rack.
    for (;;)
    {
        index = ScanForDevices (rackCount, productId);
        if (rackCount == 1)
            break;
        const bool again = rackCount == 0 ? prompter.askOkCancel (title, noRacksText, noRacksDetail)
                                          : prompter.askOkCancel (title, manyRacksText, manyRacksDetail);
        if (!again)
            return endAfterReaders (Outcome::cancelled);
    }

    // ConnectToDevice has already shown its warning when it returns connectTries.
    if (connectFailed (ConnectToDevice (index)))
        return endAfterReaders (Outcome::cancelled);

    // The file and what its name says.
    const auto file = prompter.chooseFile (chooserTitle, supportFolder, chooserPattern);
    // A default-constructed File counts as no choice.
    if (file == juce::File ())
    {
        prompter.tell (title, cancelledText, {});
        return endAfterReaders (Outcome::cancelled);
    }

    const auto name = checkFileName (file);
    switch (name.verdict)
    {
        case FileNameCheck::Verdict::ok:
            break;
        case FileNameCheck::Verdict::notHex:
            prompter.tell (title, notFirmwareText, {});
            return endAfterReaders (Outcome::refused);
        case FileNameCheck::Verdict::noDown:
            prompter.tell (title, unexpectedNameText, unexpectedNameDetail);
            prompter.tell (title, cancelledText, {});
            return endAfterReaders (Outcome::refused);
        case FileNameCheck::Verdict::noUnit:
            prompter.tell (title, noUnitInNameText, {});
            return endAfterReaders (Outcome::refused);
    }

    // A rack in its update mode cannot say what it is; any other must be the
    // unit the file is for.
    if (productId != units::code (units::UnitType::firmwareUpdate) && productId != units::code (name.unit->type))
    {
        // Reached only for a rack outside its update mode whose product id is not the code of the
        // file's unit type.
        prompter.tell (title,
                       "Firmware file is for a " + juce::String (name.unit->unitName) + ", the attached rack is a "
                           + unitName (productId),
                       {});
        return endAfterReaders (Outcome::refused);
    }

    if (!prompter.askUnit (title,
                           "Filename Indicates " + juce::String (name.unit->unitName) + " Version " + name.version
                               + " Firmware Selected",
                           "IS THE ATTACHED RACK " + juce::String (name.unit->questionPiece) + "?", name.unit->type))
    {
        prompter.tell (title, cancelledText, {});
        return endAfterReaders (Outcome::cancelled);
    }

    if (!prompter.askOkCancel (title, brickText, brickDetail))
    {
        prompter.tell (title, cancelledText, {});
        return endAfterReaders (Outcome::cancelled);
    }

    // The whole file is read and checked before the first packet.
    hexFile = std::make_unique<CHexFileManip> (file.getFullPathName ().toStdString ());
    // The constructor reads and parses the whole file. A refused file has no rows, and problemText
    // gives the line and the reason shown here.
    if (!hexFile->isUsable ())
    {
        prompter.tell (title, notFirmwareText, juce::String (hexFile->problemText ()));
        return endAfterReaders (Outcome::refused);
    }

    // Into the update mode, unless the rack is there already.
    if (productId != units::code (units::UnitType::firmwareUpdate))
    {
        // The request is built as a Packet and copied into the 32-byte hidBuffer; 27 bytes of it
        // are written.
        const auto request = dfuRequest ();
        std::memcpy (hidBuffer.data (), request.data (), request.size ());
        if (!writeCurrentHID (hidBuffer.data (), packetLength, timing.writeRetries))
        {
            prompter.tell (warningTitle, requestFailedText, {});
            return endAfterReaders (Outcome::failed);
        }
        // The slot is closed after the request, because the rack comes back as a new device. The
        // next open must follow a fresh scan.
        transport.close ();
        // With the default timing this timed bar runs 100 steps of 40 ms, about four seconds, on
        // the progress window's thread.
        DoAProgessBar (updateModeBar, true);

        // The rack leaves and comes back as a new device; give a slow one time.
        bool anyRack = false;
        index = -1;
        // Scans every updateModePollStepMs (100 ms) for up to updateModePollMs (10 s), until a
        // rack reports the update-mode product id. anyRack remembers whether any rack appeared at
        // all, which chooses the message below.
        clock.pollUntil (
            [&]
            {
                int count = 0;
                juce::uint16 id = 0xFFFF;
                const int found = ScanForDevices (count, id);
                anyRack = anyRack || found >= 0;
                if (found >= 0 && id == units::code (units::UnitType::firmwareUpdate))
                {
                    index = found;
                    return true;
                }
                return false;
            },
            orvane::Millis (timing.updateModePollMs), orvane::Millis (timing.updateModePollStepMs));
        // A rack seen only outside its update mode gives the not-in-update-mode error. No rack at
        // all gives the not-responding warning.
        if (index < 0)
        {
            if (anyRack)
                prompter.tell (errorTitle, notInUpdateModeText, {});
            else
                prompter.tell (warningTitle, notRespondingText, {});
            return endAfterReaders (Outcome::failed);
        }
        if (connectFailed (ConnectToDevice (index)))
            return endAfterReaders (Outcome::failed);
    }

    // Erase.
    drainInput ();
    // Stale reports are dropped first, so the read after the erase sees the erase's reply.
    hexFile->startPacket (hidBuffer.data ());
    // A failed erase write gets one more round: close, reconnect to the same index, rebuild and
    // write. The reconnect's result needs no check, because writeCurrentHID returns false at once
    // on a closed slot.
    if (!writeCurrentHID (hidBuffer.data (), packetLength, timing.writeRetries))
    {
        transport.close ();
        ConnectToDevice (index);
        hexFile->startPacket (hidBuffer.data ());
        if (!writeCurrentHID (hidBuffer.data (), packetLength, timing.writeRetries))
        {
            prompter.tell (warningTitle, eraseFailedText, {});
            return endAfterReaders (Outcome::failed);
        }
    }
    DoAProgessBar (eraseBar, true);
    // Waits for a reply of up to 5 bytes: one attempt plus readRetries more, each up to
    // eraseAckWaitMs. With the defaults that is at most 11 × 500 ms = 5.5 s after the erase bar.
    if (readCurrentHID (hidBuffer.data (), 5, timing.readRetries, timing.eraseAckWaitMs) <= 0)
    {
        prompter.tell (warningTitle, noEraseAckText, {});
        return endAfterReaders (Outcome::failed);
    }

    // The rows, on the progress window's thread.
    pauseMs (timing.beforeRowsMs);
    // firmwareOk is set here and is cleared only by writeRows. It is read back once the progress
    // window returns, because the rows run on another thread.
    firmwareOk = true;
    DoAProgessBar (rowsBar, false);
    const bool ok = firmwareOk;
    if (!ok)
        prompter.tell (errorTitle, rowsFailedText, {});

    // Success or not, the slot is closed and the racks forgotten, since the rack has been erased
    // either way.
    transport.close ();
    pauseMs (timing.afterUpdateMs);
    owner.forgetRacks ();
    prompter.tell (title, reconnectText, {});
    return ok ? Outcome::updated : Outcome::failed;
}

FirmwareUpdate::Outcome FirmwareUpdate::endAfterReaders (Outcome outcome)
{
    // Every reader is gone by now, so the rack list and its buttons would
    // point at nothing; nothing of the update is left open. A rack that was
    // never sent a packet is as it was, and the home screen comes back at
    // once; one the update reached is forgotten until the user rescans.
    if (transport.isOpen ())
        transport.close ();
    if (outcome == Outcome::cancelled || outcome == Outcome::refused)
        owner.rescanRacks ();
    else
        owner.forgetRacks ();
    return outcome;
}

// ---- The raw exchange ---------------------------------------------------------------

int FirmwareUpdate::ScanForDevices (int& rackCount, juce::uint16& productId)
{
    // hidDevices is replaced on every scan, so the index returned refers only to the latest
    // enumeration.
    rackCount = 0;
    hidDevices = transport.enumerate ();
    int last = -1;
    for (int i = 0; i < hidDevices.size (); ++i)
    {
        if (!protocol::isRack (hidDevices.getReference (i)))
            continue;
        productId = hidDevices.getReference (i).productId;
        ++rackCount;
        last = i;
    }
    return last;
}

int FirmwareUpdate::ConnectToDevice (int index)
{
    const hid::DeviceInfo device
        = juce::isPositiveAndBelow (index, hidDevices.size ()) ? hidDevices[index] : hid::DeviceInfo ();
    int tries = 0;
    // Each try pauses connectTryMs before opening, so even the first open waits. A slot already
    // open returns 0 without trying. Opening on the third try returns 3; running out of tries
    // returns connectTries.
    while (!transport.isOpen () && tries < timing.connectTries)
    {
        pauseMs (timing.connectTryMs);
        transport.open (device);
        ++tries;
    }
    if (connectFailed (tries))
        prompter.tell (warningTitle, notRespondingText, {});
    return tries;
}

// One write plus up to `retries` more, stopping early once the slot closes. With writeRetries 5
// that is at most 6 writes; lastHidError keeps the last attempt's text.
bool FirmwareUpdate::writeCurrentHID (const std::uint8_t* data, int length, int retries)
{
    if (!transport.isOpen ())
        return false;
    juce::String error = transport.write (data, length);
    while (error.isNotEmpty () && retries > 0 && transport.isOpen ())
    {
        error = transport.write (data, length);
        --retries;
    }
    lastHidError = error;
    return error.isEmpty ();
}

int FirmwareUpdate::readCurrentHID (std::uint8_t* data, int length, int retries, int waitMs)
{
    if (!transport.isOpen ())
        return -1;
    juce::String error;
    int count = transport.read (data, length, waitMs, error);
    // Retries on 0 and on -1 alike while the slot is open. The result is normalised, so any
    // negative count becomes -1.
    while (count <= 0 && retries > 0 && transport.isOpen ())
    {
        count = transport.read (data, length, waitMs, error);
        --retries;
    }
    lastHidError = error;
    return count > 0 ? count : (count < 0 ? -1 : 0);
}

void FirmwareUpdate::drainInput ()
{
    std::array<std::uint8_t, 64> scratch {};
    juce::String error;
    // Reads with a zero timeout and stops at the first read that returns nothing or fails. At most
    // maxDrainReports reports of up to 64 bytes each are dropped.
    for (int i = 0; i < timing.maxDrainReports && transport.isOpen (); ++i)
        if (transport.read (scratch.data (), (int)scratch.size (), 0, error) <= 0)
            break;
}

void FirmwareUpdate::DoAProgessBar (const juce::String& text, bool timedOnly)
{
    // Both kinds run inside runWithProgress on the progress window's thread, while the message
    // thread waits in that window.
    if (timedOnly)
        prompter.runWithProgress (text, [this] (Progress& p) { runTimedBar (p); });
    else
        prompter.runWithProgress (text, [this] (Progress& p) { writeRows (p); });
}

// ---- Progress window's thread ---------------------------------------------------------

void FirmwareUpdate::runTimedBar (Progress& progress)
{
    // Deadlines are counted from the start, not from each wake, so slow steps do not add up. The
    // bar lasts barSteps × barStepMs, 4 s by default, and its progress goes from 0 to 0.99.
    const auto start = clock.now ();
    for (int step = 0; step < timing.barSteps; ++step)
    {
        progress.setProgress (step / (double)timing.barSteps);
        waitUntil (start + orvane::Millis ((step + 1) * timing.barStepMs));
    }
}

void FirmwareUpdate::writeRows (Progress& progress)
{
    // The two row counters start at 0x00 and 0x80 and wrap as uint8, so the 129th row carries 0x80
    // and 0x00.
    std::uint8_t seqLow = firstSeqLow;
    std::uint8_t seqHigh = firstSeqHigh;
    // Rows are counted from lineIndex, which parse leaves at 0, so every kept row is sent once.
    const int rows = (int)hexFile->lines.size () - hexFile->lineIndex;

    for (int i = 0; i < rows; ++i)
    {
        // Stopping the window counts as a failure; rows already written stay written.
        if (progress.stopRequested ())
        {
            firmwareOk = false;
            return;
        }
        const CHexLine row = hexFile->lines[(size_t)hexFile->lineIndex];
        ++hexFile->lineIndex;

        drainInput ();
        hidBuffer.fill (0);
        const auto packet = dfuWriteRow (row, seqLow, seqHigh);
        std::memcpy (hidBuffer.data (), packet.data (), packet.size ());
        ++seqLow;
        ++seqHigh;

        if (!writeCurrentHID (hidBuffer.data (), packetLength, timing.writeRetries))
        {
            firmwareOk = false;
            return;
        }
        pauseMs (timing.rowPauseMs);
        // Every row must be answered with a reply of at least one byte, within readRetries + 1
        // attempts of ackWaitMs each. Otherwise the update fails with firmwareOk cleared.
        if (readCurrentHID (hidBuffer.data (), 5, timing.readRetries, timing.ackWaitMs) <= 0)
        {
            firmwareOk = false;
            return;
        }
        pauseMs (timing.rowPauseMs);
        // Progress is i / rows, so after the last row the bar stands at (rows - 1) / rows.
        progress.setProgress (i / (double)rows);
    }

    // No reply is read for the finish packet; only its write can fail the update.
    pauseMs (timing.beforeFinishMs);
    hidBuffer.fill (0);
    const auto finish = dfuFinish ();
    std::memcpy (hidBuffer.data (), finish.data (), finish.size ());
    if (!writeCurrentHID (hidBuffer.data (), packetLength, timing.writeRetries))
        firmwareOk = false;
}

} // namespace firmware
