#include "arrangements/WaitingFile.h"
#include "core/FileContent.h"
#include "core/NameBeside.h"
#include "core/TemporaryBeside.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    const juce::String label (" waiting ");
    constexpr int digits = 16;

    juce::String nameWith (const juce::String& libraryName, const juce::String& number)
    {
        return NameBeside::within (libraryName, {}, label + number);
    }
}

juce::String WaitingFile::drawName (const juce::String& libraryName)
{
    juce::Random random;
    random.setSeedRandomly();
    return nameWith (libraryName, juce::String::toHexString (random.nextInt64()).paddedLeft ('0', digits));
}

bool WaitingFile::isNameOfOne (const juce::String& libraryName, const juce::String& fileName)
{
    const int labelAt = fileName.lastIndexOf (label);

    if (labelAt < 0)
        return false;

    const auto number = fileName.substring (labelAt + label.length(), labelAt + label.length() + digits);
    return number.length() == digits && number.containsOnly ("0123456789abcdef") && nameWith (libraryName, number) == fileName;
}

bool WaitingFile::isInUsersOwnFolder (const ReachedFile& name)
{
    struct stat folder;
    return name.isReached() && ::fstat (name.folder(), &folder) == 0 && folder.st_uid == ::geteuid()
        && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The file is replaced whole at each failure, locked from before it stands at
// its name; one another page of the user's took up and removed meanwhile is
// made again under the same name, which no other page draws.
WaitingFile::Kept WaitingFile::keep (const LibraryChanges& changes)
{
    if (changes.isEmpty())
    {
        written();
        return {};
    }

    const auto place = library.usersOwnPlace (true);

    if (! place.isReached())
        return { false, {}, place.problem() };

    if (! isInUsersOwnFolder (place))
        return { false, {}, FileProblem::notUsersOwnFolder };

    auto image = changes.image();

    if (! name.isReached())
        name = place.sibling (drawName (juce::String::fromUTF8 (place.name())));

    if (! (locked.isOpen() && image == bytes))
    {
        TemporaryBeside::removeLeftOnes (place);

        if (const auto written = replacePrivateFileLocked (name, image, locked); ! written)
            return { false, {}, written.problem };

        bytes.swapWith (image);
    }

    return { true, place.path().getParentDirectory(), FileProblem::none };
}

// Only the file the page locked goes: by now, another may stand at its name.
void WaitingFile::written()
{
    struct stat held;

    if (locked.isOpen() && ::fstat (locked.get(), &held) == 0 && name.look().isSameFileAs (held))
        ::unlinkat (name.folder(), name.name(), 0);

    locked.reset();
    bytes.reset();
}
