// Rack-set files, control commands, the received-report log file and the
// control file (FIFO or growing text file).

#include "virtualracks/RackSet.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vrack
{

using namespace detail;

namespace
{

// Cuts leading and trailing whitespace; an all-space string gives an empty one. Each char goes to
// isspace as unsigned char, since a negative char value is undefined behaviour there.
std::string trim (const std::string& s)
{
    std::size_t a = 0, b = s.size ();
    while (a < b && std::isspace ((unsigned char)s[a]))
        ++a;
    while (b > a && std::isspace ((unsigned char)s[b - 1]))
        --b;
    return s.substr (a, b - a);
}

// Takes its argument by value and lowercases the copy one byte at a time in the current C locale,
// so multi-byte characters are left as they are.
std::string lower (std::string s)
{
    for (auto& c : s)
        c = (char)std::tolower ((unsigned char)c);
    return s;
}

// Decimal, or hexadecimal with 0x; the whole text must be the number.
bool parseNumber (const std::string& text, long& value)
{
    // Trimming first lets " 12 " parse, but it also means spaces are never the reason a number is
    // rejected.
    const auto t = trim (text);
    if (t.empty ())
        return false;
    // Hex needs "0x" and at least one more character. "0x" alone is read as decimal, stops at the
    // x and fails. "010" is decimal ten, and "-0x5" fails because the prefix test looks only at
    // the first two characters.
    const bool hex = t.size () > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X');
    // strtol sets errno only on overflow (ERANGE), so it is cleared here; otherwise an errno left
    // from an earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtol (t.c_str (), &end, hex ? 16 : 10);
    // The end pointer must reach the terminating zero, so "12abc" or "1 2" is rejected rather than
    // read as 12 or 1.
    return errno == 0 && end != nullptr && *end == 0;
}

// Both bounds are inclusive; for example "255" passes the range 0 to 255 and "256" fails.
bool parseRange (const std::string& text, long lo, long hi, long& value)
{
    return parseNumber (text, value) && value >= lo && value <= hi;
}

bool parseFlag (const std::string& text, bool& value)
{
    // Matching is case-insensitive after trimming, so "YES" and " Off " are accepted. Anything
    // else returns false and leaves value untouched.
    const auto t = lower (trim (text));
    if (t == "yes" || t == "on" || t == "true" || t == "1")
        value = true;
    else if (t == "no" || t == "off" || t == "false" || t == "0")
        value = false;
    else
        return false;
    return true;
}

// Collects one [rack] section. Knob and byte settings are kept as pairs and only applied once the
// rack exists. typeGiven records whether a type line appeared, because a rack without one is
// rejected after the whole file has been read.
struct RackEntry
{
    RackSpec spec;
    std::vector<std::pair<int, int>> knobs; // knob index, value
    std::vector<std::pair<int, int>> bytes; // image byte, value
    bool typeGiven = false;
};

// Sets why before it checks the value. The caller reads why only when false comes back, so a
// message left over after a success is harmless.
bool rackKey (RackEntry& r, const std::string& key, const std::string& value, std::string& why)
{
    auto& s = r.spec;
    long n = 0;
    bool f = false;
    if (key == "type")
    {
        r.typeGiven = parseType (value, s.type);
        why = "unknown unit type \"" + value + "\"";
        return r.typeGiven;
    }
    if (key == "role")
    {
        const auto v = lower (value);
        // Any role other than "primary" clears primary. The return value then rejects everything
        // except the two accepted words, so a typo fails the load instead of silently making a
        // secondary.
        s.primary = v == "primary";
        why = "role must be Primary or Secondary";
        return v == "primary" || v == "secondary";
    }
    if (key == "name")
    {
        // The name is stored before its length is checked. A name that is too long still fails the
        // whole load, and the limit counts bytes, not characters.
        s.name = value;
        why = "a name has at most 8 characters";
        return value.size () <= 8;
    }
    if (key == "version")
    {
        why = "version must be 0 to 255";
        if (!parseRange (value, 0, 255, n))
            return false;
        s.firmwareVersion = (int)n;
        return true;
    }
    // These string keys take any value as given, including an empty one, with no check.
    if (key == "serial" || key == "path" || key == "manufacturer" || key == "product")
    {
        (key == "serial"             ? s.serial
             : key == "path"         ? s.path
             : key == "manufacturer" ? s.manufacturer
                                     : s.product)
            = value;
        return true;
    }
    // Maps each flag key to the bool it sets in the spec; only an exact, already lowercased key
    // matches.
    const std::pair<const char*, bool*> flags[] = { { "powered", &s.powered },
                                                    { "silent", &s.faults.silent },
                                                    { "garbage_reports", &s.faults.garbageReports },
                                                    { "stay_out_of_update_mode", &s.faults.stayOutOfUpdateMode } };
    for (const auto& [k, target] : flags)
        if (key == k)
        {
            why = std::string (k) + " must be yes or no";
            if (!parseFlag (value, f))
                return false;
            *target = f;
            return true;
        }
    // Fault counts accept -1 through 100000; values outside that range, or text that is not a
    // number, fail.
    const std::pair<const char*, int*> numbers[] = { { "identify_length", &s.faults.identifyLength },
                                                     { "short_report_length", &s.faults.shortReportLength },
                                                     { "unplug_after_received", &s.faults.unplugAfterReceived },
                                                     { "ack_rows_then_stop", &s.faults.ackRowsThenStop } };
    for (const auto& [k, target] : numbers)
        if (key == k)
        {
            why = std::string (k) + " must be a number from -1 to 100000";
            if (!parseRange (value, -1, 100000, n))
                return false;
            *target = (int)n;
            return true;
        }
    // Handles keys of the form "knob.N" and "byte.N". For example "knob.3 = 200" adds the pair (3,
    // 200). Knob indices are only limited to 38 here; the real count depends on the type, which
    // may come later in the section, so loadRackSet checks it once the file is read.
    if (key.rfind ("knob.", 0) == 0 || key.rfind ("byte.", 0) == 0)
    {
        long index = 0;
        // Only the two prefixes above reach this point, so the first letter is enough to tell them
        // apart.
        const bool knob = key[0] == 'k';
        why = knob ? "knob.<index> takes a value 0 to 255" : "byte.<0..119> takes a value 0 to 255";
        if (!parseRange (key.substr (5), 0, knob ? 38 : 119, index) || !parseRange (value, 0, 255, n))
            return false;
        (knob ? r.knobs : r.bytes).emplace_back ((int)index, (int)n);
        return true;
    }
    why = "unknown key \"" + key + "\"";
    return false;
}

// Reads the identity fields of a non-rack device. The four ids are 16-bit, so for example "vendor
// = 0x1234" is accepted and "0x10000" is not.
bool deviceKey (OtherDevice& d, const std::string& key, const std::string& value, std::string& why)
{
    long n = 0;
    const std::pair<const char*, std::uint16_t*> numbers[] = {
        { "vendor", &d.vendorId }, { "product_id", &d.productId }, { "usage_page", &d.usagePage }, { "usage", &d.usage }
    };
    for (const auto& [k, target] : numbers)
        if (key == k)
        {
            why = std::string (k) + " must be a number 0 to 0xFFFF";
            if (!parseRange (value, 0, 0xFFFF, n))
                return false;
            *target = (std::uint16_t)n;
            return true;
        }
    if (key == "serial" || key == "path" || key == "manufacturer" || key == "product")
    {
        (key == "serial"             ? d.serial
             : key == "path"         ? d.path
             : key == "manufacturer" ? d.manufacturer
                                     : d.product)
            = value;
        return true;
    }
    why = "unknown key \"" + key + "\"";
    return false;
}

bool optionKey (Options& o, const std::string& key, const std::string& value, std::string& why)
{
    // Each option accepts -1 through 600000. Options not named in the file keep whatever value a
    // default-built Options has.
    const std::pair<const char*, int*> numbers[] = { { "stream_period_ms", &o.streamPeriodMs },
                                                     { "reply_delay_ms", &o.replyDelayMs },
                                                     { "input_queue_length", &o.inputQueueLength },
                                                     { "update_mode_delay_ms", &o.updateModeDelayMs },
                                                     { "blocking_read_limit_ms", &o.blockingReadLimitMs } };
    long n = 0;
    for (const auto& [k, target] : numbers)
        if (key == k)
        {
            why = std::string (k) + " must be a number from -1 to 600000";
            if (!parseRange (value, -1, 600000, n))
                return false;
            *target = (int)n;
            return true;
        }
    why = "unknown option \"" + key + "\"";
    return false;
}

} // namespace

// Parses and checks the whole text before touching the set. reset is called only after every check
// has passed, so a bad file returns an error without disturbing the racks already loaded.
bool loadRackSet (const std::string& text, std::string& error)
{
    enum class Section
    {
        none,
        rack,
        device,
        options
    } section
        = Section::none;

    std::vector<RackEntry> rackEntries;
    // Records the order in which [rack] and [device] sections appear, so both kinds are added to
    // the set in file order even though they are kept in separate vectors.
    std::vector<std::pair<bool, std::size_t>> order; // rack or device, index
    std::vector<OtherDevice> devices;
    Options opts;

    std::istringstream in (text);
    std::string raw;
    int lineNo = 0;
    while (std::getline (in, raw))
    {
        ++lineNo;
        // A '#' anywhere starts a comment, so no value in a rack-set file can contain '#'.
        const auto hash = raw.find ('#');
        const auto line = trim (hash == std::string::npos ? raw : raw.substr (0, hash));
        if (line.empty ())
            continue;
        const auto where = "line " + std::to_string (lineNo) + ": ";
        if (line.front () == '[')
        {
            // The whole bracketed line is lowercased, so "[Rack]" works but "[ rack ]" is an
            // unknown section. Each [rack] or [device] starts a new entry, while repeated
            // [options] sections all write into the same opts.
            const auto name = lower (line);
            if (name == "[rack]")
            {
                section = Section::rack;
                rackEntries.emplace_back ();
                order.emplace_back (true, rackEntries.size () - 1);
            }
            else if (name == "[device]")
            {
                section = Section::device;
                devices.emplace_back ();
                order.emplace_back (false, devices.size () - 1);
            }
            else if (name == "[options]")
                section = Section::options;
            else
            {
                error = where + "unknown section " + line + " (expected [rack], [device] or [options])";
                return false;
            }
            continue;
        }
        // The line is split at the first '=', so a value such as a path may itself contain '='.
        const auto eq = line.find ('=');
        if (eq == std::string::npos)
        {
            error = where + "expected key = value";
            return false;
        }
        const auto key = lower (trim (line.substr (0, eq)));
        const auto value = trim (line.substr (eq + 1));
        std::string why;
        bool ok = false;
        switch (section)
        {
            case Section::rack:
                ok = rackKey (rackEntries.back (), key, value, why);
                break;
            case Section::device:
                ok = deviceKey (devices.back (), key, value, why);
                break;
            case Section::options:
                ok = optionKey (opts, key, value, why);
                break;
            case Section::none:
                // ok stays false here, so a key line before any section header fails with this
                // message.
                why = "a key before the first section";
                break;
        }
        if (!ok)
        {
            error = where + why;
            return false;
        }
    }
    // The type check waits until the end because a type line may appear anywhere within its
    // section.
    for (std::size_t i = 0; i < rackEntries.size (); ++i)
        if (!rackEntries[i].typeGiven)
        {
            error = "rack " + std::to_string (i) + " has no type";
            return false;
        }
    // Checks each knob index against the knob count of the rack's type, which is finally known.
    for (const auto& r : rackEntries)
        for (const auto& [k, v] : r.knobs)
            if (k >= knobLayout (r.spec.type).count)
            {
                error = std::string ("a ") + typeName (r.spec.type) + " has no knob " + std::to_string (k);
                return false;
            }

    // The order matters: the set is cleared and given its options before any device is added.
    reset ();
    setOptions (opts);
    for (const auto& [isRack, index] : order)
    {
        if (!isRack)
        {
            addDevice (devices[index]);
            continue;
        }
        const auto& e = rackEntries[index];
        auto rack = addRack (e.spec);
        // Byte settings are written before knob settings, and each group in file order.
        for (const auto& [b, v] : e.bytes)
            rack.setByte (b, (std::uint8_t)v);
        for (const auto& [k, v] : e.knobs)
            rack.setKnob (k, (std::uint8_t)v);
    }
    error.clear ();
    return true;
}

bool loadRackSetFile (const std::string& path, std::string& error)
{
    std::ifstream f (path);
    if (!f)
    {
        error = "cannot read rack-set file " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf ();
    if (!loadRackSet (ss.str (), error))
    {
        error = path + ", " + error;
        return false;
    }
    return true;
}

bool applyCommand (const std::string& line, std::string& error)
{
    // Splits on whitespace, which also removes a trailing carriage return. An empty line, or one
    // whose first word starts with '#', is accepted and does nothing.
    std::istringstream in (line);
    std::vector<std::string> w;
    for (std::string t; in >> t;)
        w.push_back (t);
    if (w.empty () || w[0][0] == '#')
        return true;

    const auto verb = lower (w[0]);
    // The limits count the verb too, so for example "knob 0 2 5" has four words.
    const auto need = [&] (std::size_t lo, std::size_t hi, const char* usage)
    {
        if (w.size () < lo || w.size () > hi)
        {
            error = std::string ("usage: ") + usage;
            return false;
        }
        return true;
    };
    // Finds the rack by index, name or path from w[1]. It is only called after need has passed, so
    // w[1] always exists.
    const auto rackOf = [&] (Rack& r)
    {
        r = findRack (w[1]);
        if (!r.valid ())
            error = "no rack \"" + w[1] + "\" (give its index, name or path)";
        return r.valid ();
    };
    const auto number = [&] (const std::string& t, long lo, long hi, long& v)
    {
        if (parseRange (t, lo, hi, v))
            return true;
        error = "\"" + t + "\" is not a number from " + std::to_string (lo) + " to " + std::to_string (hi);
        return false;
    };

    Rack r;
    long a = 0, b = 0, c = 0;
    if (verb == "knob" || verb == "turn")
    {
        const bool turn = verb == "turn";
        if (!need (4, turn ? 5 : 4, turn ? "turn <rack> <knob> <target> [ms per step]" : "knob <rack> <knob> <value>")
            || !rackOf (r) || !number (w[2], 0, 38, a) || !number (w[3], 0, 255, b))
            return false;
        // A turn without a fourth argument moves at 10 ms per step; for example "turn 0 2 128"
        // moves knob 2 to 128 that way. A plain knob command ignores c.
        c = 10;
        if (w.size () == 5 && !number (w[4], 1, 60000, c))
            return false;
        // 38 is only the widest limit; the rack's own type decides how many knobs it really has.
        if (a >= knobLayout (r.type ()).count)
        {
            error = "that rack has no knob " + w[2];
            return false;
        }
        if (turn)
            r.turnKnob ((int)a, (std::uint8_t)b, (int)c);
        else
            r.setKnob ((int)a, (std::uint8_t)b);
        return true;
    }
    if (verb == "byte")
    {
        if (!need (4, 4, "byte <rack> <index 0-119> <value>") || !rackOf (r) || !number (w[2], 0, 119, a)
            || !number (w[3], 0, 255, b))
            return false;
        r.setByte ((int)a, (std::uint8_t)b);
        return true;
    }
    if (verb == "word")
    {
        // Word indices stop at 59: with 120 image bytes that makes 60 sixteen-bit words.
        if (!need (4, 4, "word <rack> <index 0-59> <value>") || !rackOf (r) || !number (w[2], 0, 59, a)
            || !number (w[3], 0, 0xFFFF, b))
            return false;
        r.setWord ((int)a, (std::uint16_t)b);
        return true;
    }
    if (verb == "bit")
    {
        if (!need (5, 5, "bit <rack> <byte 0-119> <bit 0-7> <0|1>") || !rackOf (r) || !number (w[2], 0, 119, a)
            || !number (w[3], 0, 7, b) || !number (w[4], 0, 1, c))
            return false;
        r.setBit ((int)a, (int)b, c != 0);
        return true;
    }
    if (verb == "power")
    {
        bool on = false;
        if (!need (3, 3, "power <rack> on|off") || !rackOf (r))
            return false;
        if (!parseFlag (w[2], on))
        {
            error = "power takes on or off";
            return false;
        }
        r.setPowered (on);
        return true;
    }
    if (verb == "unplug" || verb == "replug")
    {
        if (!need (2, 2, "unplug|replug <rack>") || !rackOf (r))
            return false;
        if (verb == "unplug")
            r.unplug ();
        else
            r.replug ();
        return true;
    }
    if (verb == "version")
    {
        if (!need (3, 3, "version <rack> <0-255>") || !rackOf (r) || !number (w[2], 0, 255, a))
            return false;
        r.setFirmwareVersion ((int)a);
        return true;
    }
    error = "unknown command \"" + w[0] + "\" (knob, turn, byte, word, bit, power, unplug, replug, version)";
    return false;
}

void setLogFile (const std::string& path)
{
    // Runs under the set's lock and closes any earlier log first. An empty path turns logging off.
    // Mode "w" truncates an existing file. If the open fails, logPath is still recorded but
    // logFile stays null.
    auto& s = set ();
    std::lock_guard<std::mutex> g (s.lock);
    if (s.logFile != nullptr)
        std::fclose (s.logFile);
    s.logFile = nullptr;
    s.logPath = path;
    if (path.empty ())
        return;
    s.logFile = std::fopen (path.c_str (), "w");
    if (s.logFile == nullptr)
        std::fprintf (stderr, "vrack: cannot write the log file %s: %s\n", path.c_str (), std::strerror (errno));
}

// ------------------------------------------------------------------ control file

namespace
{
// State for the control file. It has its own lock, separate from the set's lock. offset is the
// read position in a plain file, partial holds text read after the last newline, and lastPoll
// drives the 20 ms throttle.
struct Control
{
    std::mutex lock;
    std::string path;
    int fd = -1;
    bool fifo = false;
    off_t offset = 0;
    std::string partial;
    Clock::time_point lastPoll;
};

Control& control ()
{
    static Control c;
    return c;
}

// Reads what has arrived and returns the complete lines (control lock held).
std::vector<std::string> takeLines (Control& c)
{
    std::vector<std::string> lines;
    // With no control file open this returns no lines.
    if (c.fd < 0)
        return lines;
    if (!c.fifo)
    {
        struct stat st
        {
        };
        // If a plain file is now shorter than what has already been read, it was truncated, so
        // reading starts over from the beginning.
        if (fstat (c.fd, &st) == 0 && st.st_size < c.offset)
        {
            c.offset = 0; // the file was truncated: read it again from the start
            c.partial.clear ();
        }
    }
    char buffer[4096];
    for (;;)
    {
        // A FIFO is read with non-blocking read, which returns -1 once it is empty and so ends the
        // loop. A plain file is read with pread at offset, which does not depend on the
        // descriptor's file position and returns 0 at its current end.
        const auto n = c.fifo ? read (c.fd, buffer, sizeof (buffer)) : pread (c.fd, buffer, sizeof (buffer), c.offset);
        if (n <= 0)
            break;
        c.offset += n;
        c.partial.append (buffer, (std::size_t)n);
    }
    // Only text ending in a newline becomes a line. For example, if partial holds "knob 0 1
    // 5\nbyt", one line is returned and "byt" waits for the rest to arrive.
    std::size_t start = 0;
    for (auto nl = c.partial.find ('\n'); nl != std::string::npos; nl = c.partial.find ('\n', start))
    {
        lines.push_back (c.partial.substr (start, nl - start));
        start = nl + 1;
    }
    c.partial.erase (0, start);
    return lines;
}

void poll (bool force)
{
    // Lines are taken under the control lock, but the commands run after it is released. A failing
    // command is reported on stderr and the lines after it still run.
    std::vector<std::string> lines;
    {
        auto& c = control ();
        std::lock_guard<std::mutex> g (c.lock);
        const auto now = Clock::now ();
        // Unless forced, a poll within 20 ms of the last one does nothing. lastPoll only advances
        // when a read actually happens.
        if (c.fd < 0 || (!force && now - c.lastPoll < std::chrono::milliseconds (20)))
            return;
        c.lastPoll = now;
        lines = takeLines (c);
    }
    for (const auto& line : lines)
    {
        std::string error;
        if (!applyCommand (line, error))
            std::fprintf (stderr, "vrack: control command \"%s\": %s\n", line.c_str (), error.c_str ());
    }
}
} // namespace

void setControlFile (const std::string& path)
{
    // Closes any earlier control file and clears its read state. An empty path leaves no control
    // file.
    auto& c = control ();
    std::lock_guard<std::mutex> g (c.lock);
    if (c.fd >= 0)
        close (c.fd);
    c.fd = -1;
    c.path = path;
    c.partial.clear ();
    c.offset = 0;
    if (path.empty ())
        return;

    struct stat st
    {
    };
    // A path that does not exist yet is treated as a plain file, and the open below creates it
    // with mode 0644.
    c.fifo = stat (path.c_str (), &st) == 0 && S_ISFIFO (st.st_mode);
    // A FIFO is opened for reading and writing so that it never reports its
    // end when a writer goes away; a plain file is read from its current end.
    c.fd = c.fifo ? open (path.c_str (), O_RDWR | O_NONBLOCK | O_CLOEXEC)
                  : open (path.c_str (), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (c.fd < 0)
    {
        std::fprintf (stderr, "vrack: cannot open the control file %s: %s\n", path.c_str (), std::strerror (errno));
        return;
    }
    // A plain file is read from its current end, so lines already in it when it is set are never
    // applied.
    if (!c.fifo && fstat (c.fd, &st) == 0)
        c.offset = st.st_size;
}

// Polls at once, skipping the 20 ms throttle.
void pollControlFile () { poll (true); }

namespace detail
{
void pollControlSometimes () { poll (false); }
void pollControlNow () { poll (true); }
} // namespace detail

} // namespace vrack
