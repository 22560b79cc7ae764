/*
 * Reads a whole file into a byte vector only when it is a regular file no larger than a limit, and
 * otherwise reports why through a FileRead holding a ReadProblem and a size. The path overload
 * checks with stat, opens without blocking, checks again with fstat on the descriptor, then reads
 * in growing chunks up to one byte past the limit. The juce::File overloads pass the full path,
 * and describe turns the result into a message.
 */
#include "files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::files
{
namespace
{
// The size is filled in only for tooLarge, where it holds the stated size or the number of bytes
// read.
FileRead failed (ReadProblem why, std::size_t size = 0) { return { why, size }; }
} // namespace

FileRead readRegularFile (const char* path, std::size_t maxBytes, std::vector<char>& bytes)
{
    // Cleared first, and again on each later failure, so every failure leaves bytes empty.
    bytes.clear ();

    // Look before opening: opening a device may do something, and a pipe
    // opened for reading waits for a writer.
    struct stat info
    {
    };
    // A null or empty path counts as cannotOpen without calling stat.
    if (path == nullptr || *path == 0 || ::stat (path, &info) != 0)
        return failed (ReadProblem::cannotOpen);
    if (!S_ISREG (info.st_mode))
        return failed (ReadProblem::notRegular);
    if ((std::uint64_t)info.st_size > maxBytes)
        return failed (ReadProblem::tooLarge, (std::size_t)info.st_size);

    // Something else may have taken the name since: open without waiting and
    // look at what was opened.
    const int fd = ::open (path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failed (ReadProblem::cannotOpen);
    // From here on, the destructor closes the descriptor on every return.
    struct FdCloser
    {
        int fd;
        ~FdCloser () { ::close (fd); }
    } closer { fd };

    // The check is repeated on the opened descriptor, because the name may now point to something
    // else.
    if (::fstat (fd, &info) != 0 || !S_ISREG (info.st_mode))
        return failed (ReadProblem::notRegular);
    if ((std::uint64_t)info.st_size > maxBytes)
        return failed (ReadProblem::tooLarge, (std::size_t)info.st_size);

    // Read to the end, but never past the limit (the file may grow meanwhile).
    const std::size_t cap = maxBytes + 1;
    // The buffer starts one byte past the stated size, so the end of the file shows up as a read
    // of 0 rather than as a full buffer: size 1000 with limit 5000 gives 1001 bytes.
    bytes.resize (std::min<std::size_t> (cap, (std::size_t)info.st_size + 1));
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == bytes.size ())
        {
            if (bytes.size () >= cap)
                break;
            // The buffer grows by doubling plus 4096, but never past cap: 1001 would become 6098,
            // capped at 5001.
            bytes.resize (std::min (cap, bytes.size () * 2 + 4096));
        }
        const auto got = ::read (fd, bytes.data () + filled, bytes.size () - filled);
        if (got < 0)
        {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            bytes.clear ();
            return failed (ReadProblem::cannotRead);
        }
        if (got == 0)
            break;
        filled += (std::size_t)got;
    }
    bytes.resize (filled);
    // filled can reach cap only when the file grew past the limit after fstat; the size reported
    // is then the bytes read.
    if (filled > maxBytes)
    {
        bytes.clear ();
        return failed (ReadProblem::tooLarge, filled);
    }
    return {};
}

FileRead readRegularFile (const juce::File& file, std::size_t maxBytes, std::vector<char>& bytes)
{
    return readRegularFile (file.getFullPathName ().toRawUTF8 (), maxBytes, bytes);
}

juce::String describe (const FileRead& read, const juce::File& file, std::size_t maxBytes)
{
    const auto path = file.getFullPathName ();
    switch (read.problem)
    {
        case ReadProblem::none:
            return {};
        case ReadProblem::cannotOpen:
            return "cannot open " + path;
        case ReadProblem::notRegular:
            return path + " is not a regular file";
        case ReadProblem::tooLarge:
            return "document too large (" + juce::String ((juce::int64)read.size) + " bytes, at most "
                + juce::String ((juce::int64)maxBytes) + ")";
        case ReadProblem::cannotRead:
            return "cannot read " + path;
    }
    return {};
}

bool readRegularFile (const juce::File& file, std::size_t maxBytes, std::vector<char>& bytes, juce::String& error)
{
    const auto read = readRegularFile (file, maxBytes, bytes);
    // On success, describe returns an empty string, so error is cleared.
    error = describe (read, file, maxBytes);
    return (bool)read;
}

} // namespace orvane::files
