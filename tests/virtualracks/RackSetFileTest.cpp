// Rack-set files, control commands, the control file (plain file and FIFO)
// and the received-report log file.

#include "VrackFixture.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using vrack::UnitType;

namespace
{

// The demo set is read straight from the source tree named by ORVANE_SOURCE_DIR.
std::string demoFile () { return std::string (ORVANE_SOURCE_DIR) + "/virtualracks/demo-racks.ini"; }

// The process id in the name keeps test runs started at the same time from sharing files.
std::string tempPath (const char* name) { return "/tmp/vrack-test-" + std::to_string (getpid ()) + "-" + name; }

} // namespace

TEST_F (VrackTest, DemoSetHasOneRackOfEachTypeWithPrimaryPairs)
{
    std::string error;
    ASSERT_TRUE (vrack::loadRackSetFile (demoFile (), error)) << error;
    std::vector<UnitType> types;
    // Every demo rack must answer identify with byte 4 equal to 0, the byte the scan reads as the
    // Primary role.
    for (auto r : vrack::racks ())
    {
        types.push_back (r.type ());
        Host host (r.path ());
        host.send ({ 0x05, 1 }, r.type () == UnitType::Zund ? 19 : 15);
        const auto reply = host.readKind (5);
        ASSERT_GE (reply.size (), 5u);
        EXPECT_EQ (reply[4], 0) << vrack::typeName (r.type ()) << " is Primary";
    }
    EXPECT_EQ (
        types,
        (std::vector<UnitType> { UnitType::Zund, UnitType::Mavn, UnitType::Tosk, UnitType::Pilo, UnitType::Drov }));
    // findRack also accepts a rack's name.
    EXPECT_EQ (vrack::findRack ("VOX").knob (0), 90);

    int devices = 0;
    auto* all = hid_enumerate (0, 0);
    for (auto* d = all; d != nullptr; d = d->next)
        ++devices;
    hid_free_enumeration (all);
    // The count is five racks plus one other device, so non-rack devices from the file are
    // enumerated too.
    EXPECT_EQ (devices, 6) << "five racks and a keyboard";
}

TEST_F (VrackTest, RackSetOptionsFaultsAndInitialValuesAreRead)
{
    // The text covers a comment after a value, hex numbers, a role in mixed case, knob and byte
    // keys, faults given as keys, and a non-rack device section.
    const char* text = "[options]\n"
                       "stream_period_ms = 7   # comment\n"
                       "reply_delay_ms = 3\n"
                       "[rack]\n"
                       "type = mavn\n"
                       "role = Secondary\n"
                       "path = usb:1\n"
                       "knob.17 = 0x40\n"
                       "byte.7 = 1\n"
                       "silent = yes\n"
                       "identify_length = 24\n"
                       "[device]\n"
                       "vendor = 0x05AC\n"
                       "product_id = 0x0250\n";
    std::string error;
    ASSERT_TRUE (vrack::loadRackSet (text, error)) << error;
    EXPECT_EQ (vrack::options ().streamPeriodMs, 7);
    EXPECT_EQ (vrack::options ().replyDelayMs, 3);
    auto rack = vrack::findRack ("usb:1");
    ASSERT_TRUE (rack.valid ());
    EXPECT_EQ (rack.type (), UnitType::Mavn);
    // The Secondary role writes 1 into image byte 2.
    EXPECT_EQ (rack.image ()[2], 1) << "Secondary role byte";
    EXPECT_EQ (rack.knob (17), 0x40);
    EXPECT_EQ (rack.image ()[7], 1);
    EXPECT_TRUE (rack.faults ().silent);
    EXPECT_EQ (rack.faults ().identifyLength, 24);
}

TEST_F (VrackTest, BadRackSetFilesAreRefusedWithAReasonAndChangeNothing)
{
    vrack::addRack ({ UnitType::Tosk });
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        { "[rack]\ntype = Tusk\n", "line 2: unknown unit type" },
        { "[rack]\nname = X\n", "has no type" },
        { "type = Tosk\n", "line 1: a key before the first section" },
        { "[racks]\n", "unknown section" },
        { "[rack]\ntype = Tosk\nname = NINECHARS\n", "at most 8 characters" },
        { "[rack]\ntype = Tosk\nknob.22 = 1\n", "no knob 22" },
        { "[rack]\ntype = Tosk\nknob.1 = 300\n", "line 3" },
        { "[rack]\ntype = Zund\nrole = Master\n", "Primary or Secondary" },
        { "[rack]\ntype = Zund\nversion\n", "expected key = value" },
        { "[rack]\ntype = Zund\npowered = maybe\n", "yes or no" },
        { "[device]\nvendor = 70000\n", "0xFFFF" },
        { "[options]\nspeed = 3\n", "unknown option" },
    };
    // Every refused load must report its reason and leave the set holding only the Tosk rack added
    // before it.
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE (vrack::loadRackSet (c.text, error)) << c.text;
        EXPECT_NE (error.find (c.reason), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ (vrack::racks ().size (), 1u) << c.text;
    }
    std::string error;
    // A missing file fails with an error that names the read failure.
    EXPECT_FALSE (vrack::loadRackSetFile ("/nonexistent/racks.ini", error));
    EXPECT_NE (error.find ("cannot read"), std::string::npos);
}

TEST_F (VrackTest, ControlCommandsDriveTheRacks)
{
    vrack::RackSpec spec (UnitType::Tosk);
    spec.name = "VOX";
    auto rack = vrack::addRack (spec);
    const struct
    {
        const char* line;
        bool ok;
    } cases[] = {
        { "knob 0 3 99", true },      { "knob VOX 4 0x20", true }, { "byte vrack:0 12 2", true },
        { "word 0 20 0x1234", true }, { "bit 0 3 1 1", true },     { "version 0 9", true },
        { "turn 0 5 30 1", true },    { "# a comment", true },     { "", true },
        { "knob 0 22 5", false },     { "knob 1 3 5", false },     { "knob 0 3", false },
        { "bit 0 3 8 1", false },     { "power 0 maybe", false },  { "jump 0", false },
        { "byte 0 120 1", false },
    };
    // A rack can be named by index, name or path. Comments and blank lines succeed with an empty
    // error. A bad knob, an index with no rack, a missing value, bit 8, an unknown power value, an
    // unknown verb and byte 120 are all refused with an error.
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_EQ (vrack::applyCommand (c.line, error), c.ok) << c.line << ": " << error;
        EXPECT_EQ (error.empty (), c.ok) << c.line;
    }
    EXPECT_EQ (rack.knob (3), 99);
    EXPECT_EQ (rack.knob (4), 0x20);
    EXPECT_EQ (rack.image ()[12], 2);
    // Word 20 covers image bytes 40 and 41 with its low byte first, so 0x1234 leaves 0x34 at byte
    // 40.
    EXPECT_EQ (rack.image ()[40], 0x34);
    // "bit 0 3 1 1" sets bit 1 of byte 3, hence the mask 2.
    EXPECT_EQ (rack.image ()[3] & 2, 2);

    std::string error;
    EXPECT_TRUE (vrack::applyCommand ("power 0 off", error));
    // Powering off writes 0xFF into image byte 17.
    EXPECT_EQ (rack.image ()[17], 0xFF);
    EXPECT_TRUE (vrack::applyCommand ("unplug VOX", error));
    EXPECT_FALSE (rack.plugged ());
    EXPECT_TRUE (vrack::applyCommand ("replug 0", error));
    EXPECT_TRUE (rack.plugged ());
}

TEST_F (VrackTest, ControlFileTakesAppendedLinesOnly)
{
    auto rack = vrack::addRack ({ UnitType::Pilo });
    const auto path = tempPath ("control.txt");
    {
        std::ofstream old (path);
        old << "knob 0 0 40\n"; // there before the file is watched: not run
    }
    // Watching starts at the file's current end, so the line already written is skipped and knob 0
    // keeps its default of 128.
    vrack::setControlFile (path);
    {
        std::ofstream more (path, std::ios::app);
        more << "knob 0 1 50\nknob 0 2 6";
    }
    // Only complete lines run. "knob 0 2 6" waits, and appending "0\n" later completes it as "knob
    // 0 2 60".
    vrack::pollControlFile ();
    EXPECT_EQ (rack.knob (0), 128);
    EXPECT_EQ (rack.knob (1), 50);
    EXPECT_EQ (rack.knob (2), 128) << "a line without its end is not run yet";
    {
        std::ofstream more (path, std::ios::app);
        more << "0\n";
    }
    vrack::pollControlFile ();
    EXPECT_EQ (rack.knob (2), 60);
    // An empty path stops watching before the file is removed.
    vrack::setControlFile ("");
    std::remove (path.c_str ());
}

TEST_F (VrackTest, ControlFifoTakesCommandsFromAnyWriter)
{
    auto rack = vrack::addRack ({ UnitType::Drov });
    const auto path = tempPath ("control.fifo");
    ASSERT_EQ (mkfifo (path.c_str (), 0600), 0);
    vrack::setControlFile (path);
    for (int value : { 11, 22 })
    {
        // A non-blocking open for writing fails on a FIFO that has no reader, so its success shows
        // the FIFO is held open for reading. Each value comes from a separate writer that opens
        // and closes the FIFO.
        const int fd = open (path.c_str (), O_WRONLY | O_NONBLOCK);
        ASSERT_GE (fd, 0);
        const auto line = "knob 0 2 " + std::to_string (value) + "\n";
        ASSERT_EQ (write (fd, line.data (), line.size ()), (ssize_t)line.size ());
        close (fd);
        vrack::pollControlFile ();
        EXPECT_EQ (rack.knob (2), value);
    }
    vrack::setControlFile ("");
    unlink (path.c_str ());
}

// A knob turned through the control file shows in the next streamed report,
// not one report later: the rack takes the command before that report is due,
// however recently the file was last looked at.
TEST_F (VrackTest, ControlCommandRidesTheNextStreamedReport)
{
    vrack::Options o;
    o.streamPeriodMs = 250; // a report falls due well after the command is written
    vrack::setOptions (o);
    auto rack = vrack::addRack ({ UnitType::Tosk });
    Host host (rack.path ());
    const auto path = tempPath ("control-next.txt");
    std::remove (path.c_str ());
    vrack::setControlFile (path);
    host.send ({ 0x07, 1 });
    ASSERT_EQ (host.readKind (3).size (), 62u);
    // Polling right before appending means the command arrives just after the file was last looked
    // at. Even so, the next streamed report, taken in one read of up to 1000 ms, must already show
    // the new value.
    for (int value : { 200, 30, 129 })
    {
        vrack::pollControlFile (); // looked at just now
        {
            std::ofstream more (path, std::ios::app);
            more << "knob 0 5 " << value << "\n";
        }
        const auto report = host.read (1000); // one read, as the application's reader waits
        ASSERT_EQ (report.size (), 62u);
        ASSERT_EQ (report[0], 3);
        const auto image = rack.image ();
        EXPECT_EQ (rack.knob (5), value);
        // The report after its 2-byte header must equal the first 60 image bytes.
        EXPECT_EQ (Bytes (report.begin () + 2, report.end ()), Bytes (image.begin (), image.begin () + 60))
            << "knob 5 turned to " << value;
    }
    vrack::setControlFile ("");
    std::remove (path.c_str ());
}

TEST_F (VrackTest, LogFileHasOneLinePerReceivedReport)
{
    auto rack = vrack::addRack ({ UnitType::Tosk });
    const auto path = tempPath ("received.log");
    // From here on, each report the rack receives is written as one line holding the path and the
    // bytes in hex, leading 0 included.
    vrack::setLogFile (path);
    {
        Host host (rack.path ());
        host.send ({ 0x08, 1 });
        // The first write has the default 15 bytes, zero-padded after 08 01. The second is cut to
        // 3 bytes, giving "00 05 02".
        host.send ({ 0x05, 2 }, 3);
    }
    // Logging is switched off before the file is read back.
    vrack::setLogFile ("");
    std::ifstream in (path);
    std::vector<std::string> lines;
    for (std::string l; std::getline (in, l);)
        lines.push_back (l);
    ASSERT_EQ (lines.size (), 2u);
    EXPECT_NE (lines[0].find (" vrack:0 00 08 01 00 00 00 00 00 00 00 00 00 00 00 00"), std::string::npos) << lines[0];
    EXPECT_NE (lines[1].find (" vrack:0 00 05 02"), std::string::npos) << lines[1];
    std::remove (path.c_str ());
}
