/*
 * Moves unit models between the live racks and the store files, in both directions. A live model
 * becomes a VorlSnapshot element, and the framework's writer output replaces the store through a
 * temporary file and a rename. XML stores go through the strict parser, and each snapshot is tried
 * against fresh models in a fixed tag order. Legacy text stores are checked for line length first,
 * then each line after the header is tried against the text models in turn. The type codes 1 to 5
 * are the same in unitTypeOf and unitTag.
 */
#include "stores/StoreDocument.h"

#include "stores/SafeXml.h"
#include "units/CDrov.h"
#include "units/CMavn.h"
#include "units/CPilo.h"
#include "units/CTosk.h"
#include "units/CZund.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::stores
{

// Gives the type code from the model's dynamic type: 1 Zund, 2 Drov, 3 Mavn, 4 Tosk, 5 Pilo. A
// null pointer or any other class gives 0, because dynamic_cast of null yields null.
int unitTypeOf (const Outboard* model) noexcept
{
    if (dynamic_cast<const CZund*> (model) != nullptr)
        return 1;
    if (dynamic_cast<const CDrov*> (model) != nullptr)
        return 2;
    if (dynamic_cast<const CMavn*> (model) != nullptr)
        return 3;
    if (dynamic_cast<const CTosk*> (model) != nullptr)
        return 4;
    if (dynamic_cast<const CPilo*> (model) != nullptr)
        return 5;
    return 0;
}

// Returns null for 0 or any code outside 1 to 5. makeSnapshot relies on that null to refuse a
// model.
const char* unitTag (int unitType) noexcept
{
    switch (unitType)
    {
        case 1:
            return "VorlZund";
        case 2:
            return "VorlDrov";
        case 3:
            return "VorlMavn";
        case 4:
            return "VorlTosk";
        case 5:
            return "VorlPilo";
        default:
            return nullptr;
    }
}

// An unknown or null model stops at the tag check, before liveModel is dereferenced. Otherwise the
// result is a VorlSnapshot carrying the rack index as VorlSnapshotIndex, with a unit child filled
// by SaveXML.
std::unique_ptr<juce::XmlElement> makeSnapshot (int rackIndex, const Outboard* liveModel)
{
    const char* tag = unitTag (unitTypeOf (liveModel));
    if (tag == nullptr)
        return nullptr;

    auto snapshot = std::make_unique<juce::XmlElement> ("VorlSnapshot");
    snapshot->setAttribute ("VorlSnapshotIndex", rackIndex);
    auto* unit = snapshot->createNewChildElement (tag);
    liveModel->SaveXML (unit);

    // The channel wrapper stands beside the unit element, not inside it.
    if (const auto* zund = dynamic_cast<const CZund*> (liveModel))
    {
        // Zund channels go under "Channels" and Mavn channels under "ChannelMavn". release hands
        // each channel element to the wrapper, which then owns it.
        auto* wrapper = snapshot->createNewChildElement ("Channels");
        for (const auto& channel : zund->channels)
            wrapper->addChildElement (channel.getChanXml ().release ());
    }
    else if (const auto* mavn = dynamic_cast<const CMavn*> (liveModel))
    {
        auto* wrapper = snapshot->createNewChildElement ("ChannelMavn");
        for (const auto& channel : mavn->channels)
            wrapper->addChildElement (channel.getXml ().release ());
    }
    return snapshot;
}

// Adds ".xml" in the same folder when the name lacks it: "rack" becomes "rack.xml". The check is
// case-sensitive, so "rack.XML" becomes "rack.XML.xml".
juce::File storeFileFor (const juce::File& chosen)
{
    if (chosen.getFileName ().endsWith (".xml"))
        return chosen;
    return chosen.getSiblingFile (chosen.getFileName () + ".xml");
}

juce::String storeDocumentText (const juce::XmlElement& root)
{
    // The framework's writer in its default format: declaration, CR LF, wrap at 60.
    return root.toString (juce::XmlElement::TextFormat ());
}

// Writes the bytes to a hidden temporary file beside the target, then renames it over the target,
// so a reader sees either the whole old store or the whole new one. Keeping the temporary in the
// same folder keeps the rename within one file system.
bool replaceFileAtomically (const juce::File& target, const void* data, std::size_t size, juce::String& error)
{
    const auto folder = target.getParentDirectory ();
    auto pattern = folder.getChildFile ("." + target.getFileName () + ".XXXXXX").getFullPathName ().toStdString ();
    // mkstemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name (pattern.begin (), pattern.end ());
    name.push_back ('\0');

    const int fd = ::mkstemp (name.data ());
    if (fd < 0)
    {
        error = juce::String ("cannot create a file in ") + folder.getFullPathName () + ": "
            + juce::String (std::strerror (errno));
        return false;
    }
    // The error text is built from errno before close and unlink can change it. The temporary file
    // is then removed, so a failed save leaves only the old store.
    const auto fail = [&] (const char* what)
    {
        error = juce::String (what) + ": " + juce::String (std::strerror (errno));
        ::close (fd);
        ::unlink (name.data ());
        return false;
    };

    // The new store keeps the permissions of the one it replaces.
    struct stat old
    {
    };
    // The mask 07777 keeps the special bits as well as the permission bits. A missing target, or
    // one stat cannot read, gives 0644 instead of the 0600 that mkstemp creates with.
    const mode_t mode = ::stat (target.getFullPathName ().toRawUTF8 (), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod (fd, mode) != 0)
        return fail ("cannot set the file's permissions");

    const auto* bytes = static_cast<const char*> (data);
    std::size_t written = 0;
    // write may write fewer bytes than asked, so the loop goes on from where it stopped. A write
    // interrupted by a signal (EINTR) is simply retried.
    while (written < size)
    {
        const auto n = ::write (fd, bytes + written, size - written);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return fail ("cannot write the store");
        }
        written += (std::size_t)n;
    }
    // The bytes are flushed to disk before the rename, so the renamed file never names content
    // that has not reached the disk.
    if (::fsync (fd) != 0)
        return fail ("cannot flush the store to disk");
    // A failed close cannot go through fail, because fail would close the descriptor a second
    // time.
    if (::close (fd) != 0)
    {
        error = juce::String ("cannot close the store: ") + juce::String (std::strerror (errno));
        ::unlink (name.data ());
        return false;
    }
    // rename replaces an existing target in one step. If it fails, the target is untouched and the
    // temporary file is removed.
    if (::rename (name.data (), target.getFullPathName ().toRawUTF8 ()) != 0)
    {
        error = juce::String ("cannot replace ") + target.getFullPathName () + ": "
            + juce::String (std::strerror (errno));
        ::unlink (name.data ());
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing.
    const int dir = ::open (folder.getFullPathName ().toRawUTF8 (), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or flush the folder is ignored, since the new store is already in place.
    if (dir >= 0)
    {
        ::fsync (dir);
        ::close (dir);
    }
    return true;
}

bool writeStoreDocument (const juce::File& target, const juce::XmlElement& root, juce::String& error)
{
    const auto text = storeDocumentText (root);
    return replaceFileAtomically (target, text.toRawUTF8 (), text.getNumBytesAsUTF8 (), error);
}

namespace
{

// Unit tags in the order a snapshot is tried, with a fresh model of each.
struct UnitMaker
{
    const char* tag;
    std::unique_ptr<Outboard> (*make) ();
};

template <typename Model> std::unique_ptr<Outboard> makeModel () { return std::make_unique<Model> (); }

// Tags are tried in this order, not by the order of the children. For each tag the snapshot holds,
// a fresh model gets to load the snapshot, and the first LoadXML that succeeds wins. If it fails,
// the next tag present is tried.
constexpr UnitMaker xmlOrder[] = {
    { "VorlZund", &makeModel<CZund> }, { "VorlTosk", &makeModel<CTosk> }, { "VorlPilo", &makeModel<CPilo> },
    { "VorlMavn", &makeModel<CMavn> }, { "VorlDrov", &makeModel<CDrov> },
};

// Drov has no entry here, so no legacy line ever becomes a Drov model.
constexpr UnitMaker textOrder[] = {
    { "Zund", &makeModel<CZund> },
    { "Tosk", &makeModel<CTosk> },
    { "Mavn", &makeModel<CMavn> },
    { "Pilo", &makeModel<CPilo> },
};

// Looks only at direct children, comparing tags case-insensitively.
bool hasChildTagged (const juce::XmlElement& snapshot, const char* tag)
{
    for (const auto* child : snapshot.getChildIterator ())
        if (child->getTagName ().equalsIgnoreCase (tag))
            return true;
    return false;
}

// A legacy line as text: UTF-8 when it is valid UTF-8, else one character per
// byte (Latin-1), so that no byte of an old store is dropped or misread.
juce::String lineText (const char* begin, std::size_t size)
{
    // When the line is not valid UTF-8, every byte from 0x80 up becomes two UTF-8 bytes. For
    // example, 0xE9 gives 0xC3 0xA9.
    if (isValidUtf8 (begin, size))
        return juce::String::fromUTF8 (begin, (int)size);
    std::string utf8;
    utf8.reserve (size * 2);
    for (std::size_t i = 0; i < size; ++i)
    {
        const auto c = (unsigned char)begin[i];
        if (c < 0x80)
            utf8 += (char)c;
        else
            utf8 += { (char)(0xC0 | (c >> 6)), (char)(0x80 | (c & 0x3F)) };
    }
    return juce::String::fromUTF8 (utf8.data (), (int)utf8.size ());
}

// The next line from `pos` on: where it begins and how long it is, without
// its break (LF, CR or CR LF), with `pos` moved past the break. False once no
// byte is left unread.
bool nextLineSpan (const char* text, std::size_t size, std::size_t& pos, std::size_t& begin, std::size_t& length)
{
    // Example: "a\r\nb\rc\n" yields the spans "a", "b" and "c". The final LF leaves pos at size,
    // so no empty last line follows. Two breaks in a row give an empty line of length 0.
    if (pos >= size)
        return false;
    begin = pos;
    while (pos < size && text[pos] != '\n' && text[pos] != '\r')
        ++pos;
    length = pos - begin;
    if (pos < size && text[pos++] == '\r' && pos < size && text[pos] == '\n')
        ++pos; // CR LF is one break
    return true;
}

} // namespace

// readable is set only once the document parses and its root is OrvaneData. Snapshots that no
// model accepts are skipped without an error. valuesCorrected is true if any model that loaded
// corrected its values.
XmlStore readXmlStore (const void* data, std::size_t size)
{
    XmlStore store;
    SafeXmlLimits limits;
    limits.maxBytes = maxStoreBytes;
    limits.maxDepth = maxStoreDepth;
    auto parsed = parseSafeXml (data, size, limits);
    if (!parsed)
    {
        store.error = parsed.error;
        return store;
    }
    if (!parsed.root->getTagName ().equalsIgnoreCase ("OrvaneData"))
    {
        store.error = "the root element is <" + parsed.root->getTagName () + ">, not <OrvaneData>";
        return store;
    }
    store.readable = true;
    for (const auto* snapshot : parsed.root->getChildIterator ())
    {
        // Text children, such as whitespace kept between snapshots, are not snapshots.
        if (!snapshot->isTextElement ())
        {
            for (const auto& maker : xmlOrder)
            {
                if (!hasChildTagged (*snapshot, maker.tag))
                    continue;
                auto model = maker.make ();
                // LoadXML gets the whole snapshot element, not the unit child found by the tag, so
                // a model can also read sibling elements such as the channel wrapper.
                if (model->LoadXML (snapshot))
                {
                    store.valuesCorrected = store.valuesCorrected || model->valuesCorrected ();
                    store.models.push_back (std::move (model));
                    break;
                }
            }
        }
    }
    return store;
}

XmlStore loadXmlStore (const juce::File& file)
{
    std::vector<char> bytes;
    juce::String error;
    // The file read is bounded by the same maxStoreBytes as the parser, so an oversized file is
    // refused before it is parsed.
    if (!readRegularFile (file, maxStoreBytes, bytes, error))
    {
        XmlStore store;
        store.error = error;
        return store;
    }
    return readXmlStore (bytes.data (), bytes.size ());
}

TextStore readTextStore (const void* data, std::size_t size)
{
    TextStore store;
    const auto* text = static_cast<const char*> (data);

    // A line longer than any store holds refuses the file before any line is
    // read: none of it is the store it claims to be.
    std::size_t pos = 0, begin = 0, length = 0;
    // This first pass only measures the lines; line numbers start at 1. pos is reset afterwards so
    // the real reading starts again from the first byte.
    for (std::size_t number = 1; nextLineSpan (text, size, pos, begin, length); ++number)
        if (length > maxLegacyLineBytes)
        {
            store.error = "line " + juce::String ((juce::int64)number) + " too long ("
                + juce::String ((juce::int64)length) + " bytes, at most "
                + juce::String ((juce::int64)maxLegacyLineBytes) + ")";
            return store;
        }

    pos = 0;
    const auto nextLine = [&] (juce::String& line)
    {
        if (!nextLineSpan (text, size, pos, begin, length))
            return false;
        line = lineText (text + begin, length);
        return true;
    };

    juce::String line;
    // The first line must be exactly "Orvane Data". Otherwise, and also for empty data, the store
    // comes back with headerOk false, no models and no error text.
    if (!nextLine (line) || line != "Orvane Data")
        return store;
    store.headerOk = true;

    while (nextLine (line))
    {
        // Each line goes to the first text model whose LoadText accepts it. A line no model
        // accepts only adds to badLines.
        bool taken = false;
        for (const auto& maker : textOrder)
        {
            auto model = maker.make ();
            if (model->LoadText (line))
            {
                store.valuesCorrected = store.valuesCorrected || model->valuesCorrected ();
                store.models.push_back (std::move (model));
                taken = true;
                break;
            }
        }
        if (!taken)
            ++store.badLines;
        // After the loop this tells whether the final line was taken. It is left as it was when no
        // line follows the header.
        store.lastLineLoaded = taken;
    }
    return store;
}

// Same bounded read as loadXmlStore; a refused read puts the reason in error.
TextStore loadTextStore (const juce::File& file)
{
    std::vector<char> bytes;
    juce::String error;
    if (!readRegularFile (file, maxStoreBytes, bytes, error))
    {
        TextStore store;
        store.error = error;
        return store;
    }
    return readTextStore (bytes.data (), bytes.size ());
}

} // namespace orvane::stores
