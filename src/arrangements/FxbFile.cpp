/*
 * Converts between a bank chunk and the bytes of a bank file. fromBankChunk wraps the chunk's
 * records in a new header and chunk, and bankChunkOf finds a chunk by its marker. The file
 * functions pair these with a bounded head read and with replaceFileContent.
 */
#include "arrangements/FxbFile.h"
#include "arrangements/FileHead.h"
#include "arrangements/TextSearch.h"
#include "arrangements/Vst2Header.h"
#include "core/ArrangementRecord.h"
#include "core/StateChunks.h"

juce::MemoryBlock FxbFile::fromBankChunk (const juce::MemoryBlock& bankChunk)
{
    // The block is zero-filled, so records a short chunk lacks stay zero; a chunk no longer than
    // recordsOffset gives all zeros.
    juce::MemoryBlock records (ArrangementRecord::bankBytes, true);
    const auto available = (int) bankChunk.getSize() - BankChunk::recordsOffset;

    if (available > 0)
        records.copyFrom (static_cast<const char*> (bankChunk.getData()) + BankChunk::recordsOffset, 0,
                          (size_t) juce::jmin (available, ArrangementRecord::bankBytes));

    constexpr int reservedBytes = 128;
    juce::MemoryOutputStream out;
    Vst2Header::writeStart (out, "FBCh", size, programCount);
    out.writeRepeatedByte (0, reservedBytes);
    Vst2Header::writeBigEndian (out, BankChunk::size);

    juce::MemoryBlock chunk;
    appendStateChunk (chunk, BankChunk::marker, records.getData(), records.getSize());
    out << chunk;
    return out.getMemoryBlock();
}

juce::MemoryBlock FxbFile::bankChunkOf (const juce::MemoryBlock& data)
{
    const int marker = findText (BankChunk::marker, data, markerStarts);

    // The end bound is checked in size_t, and only once the marker is known to be non-negative.
    if (marker < 0 || (size_t) marker + BankChunk::size > data.getSize())
        return {};

    return { static_cast<const char*> (data.getData()) + marker, (size_t) BankChunk::size };
}

FileProblem FxbFile::readBankChunk (const juce::File& file, juce::MemoryBlock& bankChunk)
{
    juce::MemoryBlock head;
    const auto problem = readFileHead (file, bytesReached, head);
    // The chunk is taken even when the read failed, since the head is then empty and so is the
    // chunk. An empty chunk with no problem means the file holds none.
    bankChunk = bankChunkOf (head);
    return problem;
}

FileWritten FxbFile::writeBankChunk (const juce::File& file, const juce::MemoryBlock& bankChunk)
{
    return replaceFileContent (file, fromBankChunk (bankChunk));
}
