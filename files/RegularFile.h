#pragma once

// Files from outside the program (recall stores, the settings file, firmware
// files) are read whole, through here: only a regular file, and only up to a
// size its reader names. A pipe, a device or a directory under the expected
// name is refused before it is opened for reading, so neither a pipe without
// a writer nor an endless device can stall the message thread.

#include <cstddef>
#include <juce_core/juce_core.h>
#include <vector>

namespace orvane::files
{

enum class ReadProblem
{
    none,
    cannotOpen, // missing, or no permission to read it
    notRegular, // a directory, a pipe, a device, a socket
    tooLarge, // more than the reader's limit
    cannotRead, // a read failed part way
};

struct FileRead
{
    ReadProblem problem = ReadProblem::none;
    std::size_t size = 0; // the size found, for tooLarge

    explicit operator bool () const noexcept { return problem == ReadProblem::none; }
};

/** The bytes of the file at `path` (a link is followed), at most `maxBytes`
    of them. The file's type and size are checked before it is opened, and
    again on the open file (opened non-blocking, so a pipe put in its place
    meanwhile cannot stall the open); never more than maxBytes + 1 bytes are
    read, so a file that grows meanwhile cannot either. `bytes` is empty
    unless the read succeeds. */
FileRead readRegularFile (const char* path, std::size_t maxBytes, std::vector<char>& bytes);
FileRead readRegularFile (const juce::File& file, std::size_t maxBytes, std::vector<char>& bytes);

/** The same, with the reason as a text for a warning on failure. */
bool readRegularFile (const juce::File& file, std::size_t maxBytes, std::vector<char>& bytes, juce::String& error);

/** The reason of a failed read as a text (empty for none). */
juce::String describe (const FileRead& read, const juce::File& file, std::size_t maxBytes);

} // namespace orvane::files
