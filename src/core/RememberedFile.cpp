/*
 * Keeps one instance file in step with what the instance last read or wrote. read records the
 * bytes taken in as known, and when the file was incomplete or refused it marks it untaken and
 * holds the file open. writeIfChanged and write both reach the path with missing folders made and
 * hand over to writeTo. writeTo first checks that the held file still stands at the name, backs up
 * an untaken file once, then replaces the content.
 */
#include "core/RememberedFile.h"
#include "core/Backup.h"
#include "core/SameBytes.h"

#include <sys/stat.h>

ReachedFile RememberedFile::reach (ReachedFile::Folders folders) const
{
    return instanceFolder.reach (file, folders);
}

bool RememberedFile::exists() const
{
    return instanceFolder.exists (file);
}

bool RememberedFile::readFileStandsAt (const ReachedFile& reached) const
{
    // With no descriptor held, the file now at the name is taken to be the one read.
    if (! readFile.isOpen())
        return true;

    struct stat held;
    return ::fstat (readFile.get(), &held) == 0 && reached.look().isSameFileAs (held);
}

FileRead RememberedFile::read (juce::MemoryBlock& content, const ContentCheck& takes)
{
    OpenedFile in (instanceFolder.openToRead (file));
    const auto result = in.readAll (content, largestFile);
    refused.reset();

    if (result == FileRead::whole && takes != nullptr && ! takes (content))
        refused = content;

    if (result == FileRead::whole && ! refused.has_value())
        known = content;
    else
        known.reset();

    untaken = result == FileRead::incomplete || refused.has_value();
    readFile = untaken ? in.holdOn() : HeldDescriptor();
    return result;
}

void RememberedFile::standIn (const juce::MemoryBlock& bytes)
{
    if (untaken)
        known = bytes;
}

bool RememberedFile::writeIfChanged (const juce::MemoryBlock& bytes)
{
    // The skip needs the file to still exist, so a file deleted meanwhile is written again.
    if (known.has_value() && sameBytes (*known, bytes) && exists())
        return true;

    return writeTo (reach (ReachedFile::Folders::madeWhenMissing), bytes);
}

bool RememberedFile::write (const juce::MemoryBlock& bytes)
{
    return writeTo (reach (ReachedFile::Folders::madeWhenMissing), bytes);
}

void RememberedFile::forgetUntaken()
{
    untaken = false;
    refused.reset();
    readFile.reset();
}

bool RememberedFile::writeTo (const ReachedFile& reached, const juce::MemoryBlock& bytes)
{
    // A file put in the place of the one read was not this instance's to keep.
    if (untaken && ! readFileStandsAt (reached))
        forgetUntaken();

    if (untaken)
    {
        const auto backup = refused.has_value() ? Backup::write (reached, *refused)
                                                : Backup::clearForReplacement (reached);

        if (backup.problem != FileProblem::none)
            return false;

        // Forgotten once the backup succeeds, so a replace that then fails never backs the file up
        // twice.
        forgetUntaken();
    }

    if (! replaceFileContent (reached, bytes))
        return false;

    // Known changes only after a successful replace; a failed write keeps the earlier bytes.
    known = bytes;
    return true;
}
