/*
 * Converts between arrangement records and program files. fromRecord and build put a chunk behind
 * a header whose name field comes from a record or a string. chunkOf checks a file's header codes
 * and cuts its chunk out. readIntoRecord finds an arrangement chunk by its marker and copies its
 * record into one slot.
 */
#include "arrangements/FxpFile.h"
#include "arrangements/TextSearch.h"
#include "arrangements/Vst2Header.h"
#include "core/ArrangementRecord.h"
#include "core/StateChunks.h"

namespace
{
    constexpr int chunkMagicOffset = 8;
    constexpr int pluginIdOffset   = 16;
    // The chunk size is the last four bytes of the 60-byte header, which withNameField writes
    // right after the name field.
    constexpr int chunkSizeOffset  = 56;

    juce::MemoryBlock withNameField (const char (&name)[FxpFile::nameLength], const juce::MemoryBlock& chunk)
    {
        using namespace FxpFile;
        using namespace Vst2Header;
        juce::MemoryOutputStream out;
        writeStart (out, "FPCh", headerSize + chunk.getSize(), parameterCount);
        out.write (name, nameLength);
        writeBigEndian (out, (juce::uint32) chunk.getSize());
        out << chunk;
        return out.getMemoryBlock();
    }

    const char* recordAt (const juce::MemoryBlock& records, int n)
    {
        // Callers check holdsRecord first; record n starts n * ArrangementRecord::size bytes in.
        return static_cast<const char*> (records.getData()) + n * ArrangementRecord::size;
    }

    // The record's name bytes go into the field unchanged; its last five bytes stay zero.
    constexpr int recordNameBytesInField = 23;
}

juce::MemoryBlock FxpFile::build (const juce::String& programName, const juce::MemoryBlock& chunk)
{
    // copyToUTF8 fits the terminator within the 28 bytes, so at most 27 name bytes are kept and
    // the rest stay zero.
    char name[nameLength] = {};
    programName.copyToUTF8 (name, nameLength);   // zero-terminated within the field
    return withNameField (name, chunk);
}

juce::MemoryBlock FxpFile::chunkOf (const void* data, size_t size)
{
    if (data == nullptr || size < (size_t) headerSize)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);
    using namespace Vst2Header;

    if (readBigEndian (bytes) != fourCharCode ("CcnK")
        || readBigEndian (bytes + chunkMagicOffset) != fourCharCode ("FPCh")
        || readBigEndian (bytes + pluginIdOffset) != fourCharCode ("BZT6"))
        return {};

    const auto chunkSize = (size_t) readBigEndian (bytes + chunkSizeOffset);

    // size is at least headerSize here, so the subtraction cannot wrap; any bytes after the chunk
    // are ignored.
    if (chunkSize > size - headerSize)
        return {};

    return { bytes + headerSize, chunkSize };
}

juce::MemoryBlock FxpFile::fromRecord (const juce::MemoryBlock& records, int n)
{
    if (! ArrangementRecord::holdsRecord (records.getSize(), n))
        return {};

    char name[nameLength] = {};
    memcpy (name, recordAt (records, n), recordNameBytesInField);

    juce::MemoryBlock chunk;
    appendStateChunk (chunk, ArrangementChunk::marker, recordAt (records, n), ArrangementRecord::size);
    return withNameField (name, chunk);
}

bool FxpFile::readIntoRecord (const juce::MemoryBlock& data, juce::MemoryBlock& records, int n)
{
    // A 387-byte program file passes the 300-byte minimum; shorter data is refused before any
    // search.
    if (! ArrangementRecord::holdsRecord (records.getSize(), n) || data.getSize() < (size_t) markerStarts)
        return false;

    const int marker = findText (ArrangementChunk::marker, data, markerStarts);

    if (marker < 0 || (size_t) marker + ArrangementChunk::size > data.getSize())
        return false;

    records.copyFrom (static_cast<const char*> (data.getData()) + marker + ArrangementChunk::recordOffset,
                      n * ArrangementRecord::size, ArrangementRecord::size);
    return true;
}

FileLoaded FxpFile::readFileIntoRecord (const juce::File& file, juce::MemoryBlock& records, int n)
{
    juce::MemoryBlock head;
    const auto problem = readFileHead (file, bytesReached, head);
    // readIntoRecord runs only after a read with no problem. A result with taken false and problem
    // none means the file was read but holds no arrangement chunk.
    return { problem == FileProblem::none && readIntoRecord (head, records, n), problem };
}

FileWritten FxpFile::writeRecordFile (const juce::File& file, const juce::MemoryBlock& records, int n)
{
    const auto content = fromRecord (records, n);
    // With no record n, nothing is written and the file stays as it was; failed reports that case.
    return content.isEmpty() ? FileWritten { FileProblem::failed } : replaceFileContent (file, content);
}
