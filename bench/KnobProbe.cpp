// Turns knobs of the virtual racks through their control FIFO and watches
// what reaches the screen, for bench/editor_cpu.sh. Not part of the
// application; it links nothing of it (Xlib and MIT-SHM only), so it serves
// any build of the unchanged binary.
//
//   orvane_knob_probe --window <id> --pid <pid> --fifo <path>
//                     --knob <rack>:<k>:<low>:<high> [--knob ...]
//                     [--period 20] [--step 3] [--still <s>] [--move <s>] [--probes <n>]
//
// Every knob given moves in step, one `knob` command each every period (the
// racks' report rate), on a triangle between low and high; each command's
// send time is taken right after its write. The stored values must lie
// outside [low, high], so the knob never matches and stays on the big knob.
//
// Phases, in order, each printing lines the script formats:
//   still:  the knobs held for <s> seconds;     "cpu still <thread> <percent>"
//   move:   the knobs turning for <s> seconds;  "cpu move <thread> <percent>"
//   probes: where the knobs show on screen is found first (the window before
//           and after a few moves; "region x y w h"), then <n> times: the
//           knobs turn 120 ms, are held until those regions are still, and
//           make one step; the time from that step's write to the first
//           changed pixel in any region ("lat any ..."), in the smallest
//           ("lat small ...") and in the largest ("lat large ...").
// CPU is the process's per-thread time from /proc over the phase, as a share
// of one core, by thread name ("all" is the whole process).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <string>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

[[noreturn]] void fail (const std::string& why)
{
    std::fprintf (stderr, "knob_probe: %s\n", why.c_str ());
    std::exit (2);
}

double msSince (Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli> (Clock::now () - t0).count ();
}

struct Knob
{
    std::string rack;
    int index = 0, low = 0, high = 0;
};

struct Options
{
    unsigned long window = 0;
    int pid = 0;
    std::string fifo;
    std::vector<Knob> knobs;
    int periodMs = 20, step = 3, probes = 0;
    double stillSeconds = 0.0, moveSeconds = 0.0;
};

Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            fail ("missing value after " + a);
        const std::string v = argv[++i];
        if (a == "--window")
            o.window = std::strtoul (v.c_str (), nullptr, 0);
        else if (a == "--pid")
            o.pid = std::atoi (v.c_str ());
        else if (a == "--fifo")
            o.fifo = v;
        else if (a == "--period")
            o.periodMs = std::max (1, std::atoi (v.c_str ()));
        else if (a == "--step")
            o.step = std::max (1, std::atoi (v.c_str ()));
        else if (a == "--still")
            o.stillSeconds = std::atof (v.c_str ());
        else if (a == "--move")
            o.moveSeconds = std::atof (v.c_str ());
        else if (a == "--probes")
            o.probes = std::atoi (v.c_str ());
        else if (a == "--knob")
        {
            Knob k;
            char rack[64] = {};
            if (std::sscanf (v.c_str (), "%63[^:]:%d:%d:%d", rack, &k.index, &k.low, &k.high) != 4 || k.low >= k.high)
                fail ("--knob takes <rack>:<k>:<low>:<high>, got " + v);
            k.rack = rack;
            o.knobs.push_back (k);
        }
        else
            fail ("unknown option " + a);
    }
    if (o.window == 0 || o.pid <= 0 || o.fifo.empty () || o.knobs.empty ())
        fail ("--window, --pid, --fifo and --knob are required");
    return o;
}

// ---- The knobs -----------------------------------------------------------------

/** Moves every knob along its triangle, all at the same place of it. */
class Turner
{
public:
    explicit Turner (const Options& o)
        : options (o)
    {
        fd = open (o.fifo.c_str (), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            fail ("cannot open the control FIFO " + o.fifo + ": " + std::strerror (errno));
    }
    ~Turner () { close (fd); }

    Turner (const Turner&) = delete;
    Turner& operator= (const Turner&) = delete;

    /** Moves `steps` steps along the triangle and sends the knobs' values;
        returns the time the write ended. */
    Clock::time_point step (int steps = 1)
    {
        position += steps;
        std::string lines;
        for (const auto& k : options.knobs)
            lines += "knob " + k.rack + " " + std::to_string (k.index) + " " + std::to_string (valueOf (k)) + "\n";
        for (std::size_t done = 0; done < lines.size ();)
        {
            const auto n = write (fd, lines.data () + done, lines.size () - done);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                fail (std::string ("writing the control FIFO: ") + std::strerror (errno));
            if (n > 0)
                done += (std::size_t)n;
        }
        return Clock::now ();
    }

    /** Steps from one end of the first knob's triangle to its middle. */
    int halfTurn () const { return (options.knobs.front ().high - options.knobs.front ().low) / options.step / 2; }

    /** Steps that move a knob by at least `values`. */
    int stepsFor (int values) const { return (values + options.step - 1) / options.step; }

private:
    int valueOf (const Knob& k) const
    {
        const int span = k.high - k.low;
        int p = (position * options.step) % (2 * span);
        if (p < 0)
            p += 2 * span;
        return k.low + (p <= span ? p : 2 * span - p);
    }

    const Options& options;
    int fd = -1;
    int position = 0;
};

/** Runs `steps` steps, one every period from now. */
void turnFor (Turner& turner, int steps, int periodMs)
{
    auto next = Clock::now ();
    for (int i = 0; i < steps; ++i)
    {
        std::this_thread::sleep_until (next);
        turner.step ();
        next += std::chrono::milliseconds (periodMs);
    }
}

// ---- CPU from /proc ------------------------------------------------------------

using Ticks = std::map<int, std::pair<std::string, long long>>; // thread id: name, user + system ticks

Ticks threadTicks (int pid)
{
    Ticks ticks;
    const std::string dir = "/proc/" + std::to_string (pid) + "/task";
    DIR* d = opendir (dir.c_str ());
    if (d == nullptr)
        fail ("the program is gone (" + dir + ")");
    while (auto* e = readdir (d))
    {
        if (e->d_name[0] == '.')
            continue;
        FILE* f = std::fopen ((dir + "/" + e->d_name + "/stat").c_str (), "r");
        if (f == nullptr)
            continue;
        char line[1024] = {};
        const bool read = std::fgets (line, sizeof (line), f) != nullptr;
        std::fclose (f);
        if (!read)
            continue;
        // "tid (name) state ...": the name may hold spaces and brackets.
        const char* open = std::strchr (line, '(');
        const char* close = std::strrchr (line, ')');
        if (open == nullptr || close == nullptr)
            continue;
        long long utime = 0, stime = 0;
        // After the name: state (field 3) ... utime and stime (fields 14 and 15).
        if (std::sscanf (close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime, &stime) == 2)
            ticks[std::atoi (e->d_name)] = { std::string (open + 1, close), utime + stime };
    }
    closedir (d);
    return ticks;
}

void printCpu (const char* phase, const Ticks& before, const Ticks& after, double seconds)
{
    const double hz = (double)sysconf (_SC_CLK_TCK);
    std::map<std::string, long long> byName;
    long long all = 0;
    for (const auto& [id, entry] : after)
    {
        const auto b = before.find (id);
        const long long used = entry.second - (b != before.end () ? b->second.second : 0);
        byName[entry.first] += used;
        all += used;
    }
    for (const auto& [name, used] : byName)
        if (used > 0)
            std::printf ("cpu %s %s %.2f\n", phase, name.c_str (), 100.0 * (double)used / (seconds * hz));
    std::printf ("cpu %s all %.2f\n", phase, 100.0 * (double)all / (seconds * hz));
    std::fflush (stdout);
}

template <typename Run> void measureCpu (const char* phase, int pid, Run&& run)
{
    const auto before = threadTicks (pid);
    const auto t0 = Clock::now ();
    run ();
    const double seconds = msSince (t0) / 1000.0;
    printCpu (phase, before, threadTicks (pid), seconds);
}

// ---- The screen ----------------------------------------------------------------

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
    long area () const { return (long)w * h; }
};

using Pixels = std::vector<std::uint32_t>;

/** One rectangle of the window, read back from the X server. */
class Grab
{
public:
    Grab (Display* display, Window window, Rect r)
        : rect (r)
        , dpy (display)
        , win (window)
    {
        XWindowAttributes a {};
        XGetWindowAttributes (dpy, win, &a);
        image
            = XShmCreateImage (dpy, a.visual, (unsigned)a.depth, ZPixmap, nullptr, &shm, (unsigned)r.w, (unsigned)r.h);
        if (image == nullptr)
            fail ("XShmCreateImage failed");
        shm.shmid = shmget (IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height, IPC_CREAT | 0600);
        if (shm.shmid < 0)
            fail ("shmget failed");
        shm.shmaddr = image->data = static_cast<char*> (shmat (shm.shmid, nullptr, 0));
        shm.readOnly = False;
        XShmAttach (dpy, &shm);
        XSync (dpy, False);
        shmctl (shm.shmid, IPC_RMID, nullptr); // freed once both sides have detached
    }

    ~Grab ()
    {
        XShmDetach (dpy, &shm);
        XDestroyImage (image);
        shmdt (shm.shmaddr);
    }

    Grab (const Grab&) = delete;
    Grab& operator= (const Grab&) = delete;

    /** The rectangle's pixels now, rows top first. */
    Pixels take ()
    {
        if (!XShmGetImage (dpy, win, image, rect.x, rect.y, AllPlanes))
            fail ("XShmGetImage failed (is the window still there?)");
        Pixels pixels ((size_t)rect.w * (size_t)rect.h);
        for (int y = 0; y < rect.h; ++y)
            std::memcpy (pixels.data () + (size_t)y * (size_t)rect.w,
                         image->data + (size_t)y * (size_t)image->bytes_per_line, (size_t)rect.w * 4);
        return pixels;
    }

    const Rect rect;

private:
    Display* dpy;
    Window win;
    XImage* image = nullptr;
    XShmSegmentInfo shm {};
};

/** Where anything changed between the first snapshot and any later one:
    changed tiles, joined with the changed tiles near them, as bounding
    rectangles. */
std::vector<Rect> changedRegions (const std::vector<Pixels>& shots, int width, int height)
{
    constexpr int tile = 8, join = 3; // in tiles
    const int cols = (width + tile - 1) / tile, rows = (height + tile - 1) / tile;
    std::vector<char> changed ((size_t)cols * (size_t)rows, 0);
    for (std::size_t s = 1; s < shots.size (); ++s)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const size_t i = (size_t)y * (size_t)width + (size_t)x;
                if (shots[s][i] != shots[0][i])
                    changed[(size_t)(y / tile) * (size_t)cols + (size_t)(x / tile)] = 1;
            }

    std::vector<char> taken (changed.size (), 0);
    std::vector<Rect> regions;
    for (int start = 0; start < (int)changed.size (); ++start)
    {
        if (!changed[(size_t)start] || taken[(size_t)start])
            continue;
        int left = cols, right = -1, top = rows, bottom = -1;
        std::vector<int> todo { start };
        taken[(size_t)start] = 1;
        while (!todo.empty ())
        {
            const int t = todo.back ();
            todo.pop_back ();
            const int tx = t % cols, ty = t / cols;
            left = std::min (left, tx);
            right = std::max (right, tx);
            top = std::min (top, ty);
            bottom = std::max (bottom, ty);
            for (int ny = std::max (0, ty - join); ny <= std::min (rows - 1, ty + join); ++ny)
                for (int nx = std::max (0, tx - join); nx <= std::min (cols - 1, tx + join); ++nx)
                {
                    const int n = ny * cols + nx;
                    if (changed[(size_t)n] && !taken[(size_t)n])
                    {
                        taken[(size_t)n] = 1;
                        todo.push_back (n);
                    }
                }
        }
        Rect r;
        r.x = left * tile;
        r.y = top * tile;
        r.w = std::min (width, (right + 1) * tile) - r.x;
        r.h = std::min (height, (bottom + 1) * tile) - r.y;
        regions.push_back (r);
    }
    return regions;
}

double percentile (std::vector<double> v, double p)
{
    if (v.empty ())
        return -1.0;
    std::sort (v.begin (), v.end ());
    const double at = p * (double)(v.size () - 1);
    const auto i = (size_t)at;
    const double f = at - (double)i;
    return i + 1 < v.size () ? v[i] * (1.0 - f) + v[i + 1] * f : v[i];
}

/** "lat <what> <median> <95th percentile> <max> <samples> <probes>", in ms. */
void printLatency (const char* what, const std::vector<double>& ms, int asked)
{
    std::printf ("lat %s %.1f %.1f %.1f %zu %d\n", what, percentile (ms, 0.5), percentile (ms, 0.95),
                 ms.empty () ? -1.0 : *std::max_element (ms.begin (), ms.end ()), ms.size (), asked);
    std::fflush (stdout);
}

void probe (const Options& o, Turner& turner)
{
    Display* dpy = XOpenDisplay (nullptr);
    if (dpy == nullptr)
        fail ("cannot open the X display");
    int major = 0, minor = 0;
    Bool sharedPixmaps = False;
    if (!XShmQueryVersion (dpy, &major, &minor, &sharedPixmaps))
        fail ("the X server has no MIT-SHM");
    const auto win = (Window)o.window;
    XWindowAttributes a {};
    if (!XGetWindowAttributes (dpy, win, &a))
        fail ("no such window");

    // Where the knobs show: the whole window at five places of the turn.
    std::vector<Pixels> shots;
    {
        Grab whole (dpy, win, { 0, 0, a.width, a.height });
        const int quarter = std::max (1, turner.halfTurn () / 2);
        for (int i = 0; i < 5; ++i)
        {
            turner.step (i == 0 ? 0 : quarter);
            std::this_thread::sleep_for (std::chrono::milliseconds (300));
            shots.push_back (whole.take ());
        }
    }
    auto regions = changedRegions (shots, a.width, a.height);
    shots.clear ();
    if (regions.empty ())
        fail ("nothing on screen changed while the knobs turned");
    std::sort (regions.begin (), regions.end (), [] (const Rect& l, const Rect& r) { return l.area () < r.area (); });
    for (const auto& r : regions)
        std::printf ("region %d %d %d %d\n", r.x, r.y, r.w, r.h);
    std::fflush (stdout);

    std::vector<std::unique_ptr<Grab>> grabs;
    for (const auto& r : regions)
        grabs.push_back (std::make_unique<Grab> (dpy, win, r));

    std::vector<double> any, smallest, largest;
    for (int p = 0; p < o.probes; ++p)
    {
        turnFor (turner, 6, o.periodMs);

        // Held until every region has stood still for 60 ms (1 s at most).
        const auto holdStart = Clock::now ();
        std::this_thread::sleep_for (std::chrono::milliseconds (120));
        std::vector<Pixels> reference;
        for (auto& g : grabs)
            reference.push_back (g->take ());
        auto stillSince = Clock::now ();
        while (msSince (stillSince) < 60.0 && msSince (holdStart) < 1000.0)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
            for (size_t i = 0; i < grabs.size (); ++i)
            {
                auto now = grabs[i]->take ();
                if (now != reference[i])
                {
                    reference[i] = std::move (now);
                    stillSince = Clock::now ();
                }
            }
        }

        // One step large enough for every editor to redraw at once.
        const auto sent = turner.step (turner.stepsFor (8));
        std::vector<double> first (grabs.size (), -1.0);
        size_t seen = 0;
        while (seen < grabs.size () && msSince (sent) < 1500.0)
        {
            for (size_t i = 0; i < grabs.size (); ++i)
                if (first[i] < 0.0 && grabs[i]->take () != reference[i])
                {
                    first[i] = msSince (sent);
                    ++seen;
                }
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
        double earliest = -1.0;
        for (double f : first)
            if (f >= 0.0 && (earliest < 0.0 || f < earliest))
                earliest = f;
        if (earliest >= 0.0)
            any.push_back (earliest);
        if (grabs.size () > 1)
        {
            if (first.front () >= 0.0)
                smallest.push_back (first.front ());
            if (first.back () >= 0.0)
                largest.push_back (first.back ());
        }
    }
    printLatency ("any", any, o.probes);
    if (grabs.size () > 1)
    {
        printLatency ("small", smallest, o.probes);
        printLatency ("large", largest, o.probes);
    }
    grabs.clear ();
    XCloseDisplay (dpy);
}
} // namespace

int main (int argc, char** argv)
{
    const Options o = parse (argc, argv);
    Turner turner (o);
    turner.step (0);

    if (o.stillSeconds > 0.0)
        measureCpu ("still", o.pid,
                    [&] { std::this_thread::sleep_for (std::chrono::duration<double> (o.stillSeconds)); });
    if (o.moveSeconds > 0.0)
        measureCpu ("move", o.pid, [&] { turnFor (turner, (int)(o.moveSeconds * 1000.0 / o.periodMs), o.periodMs); });
    if (o.probes > 0)
        probe (o, turner);
    return 0;
}
