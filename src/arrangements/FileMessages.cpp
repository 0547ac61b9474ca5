#include "arrangements/FileMessages.h"
#include "core/WriterLock.h"

namespace
{
    // A link refused is told alike for a read and a write, with what the
    // user does about it: a link of their own is followed wherever it leads.
    const char* const throughAPlantedLink = "it is reached through a link another user could have put there; "
                                            "make a link of your own to the file itself";

    juce::String lockOf (const juce::String& fileName)
    {
        return WriterLock::lockFileNameFor (fileName);
    }
}

// Only a library is refused for its size before it is read: the bank and
// preset readers read no further than their formats reach.
juce::String FileMessages::whyNotRead (FileProblem problem)
{
    switch (problem)
    {
        case FileProblem::notAFile:      return "something that is not a file stands at its name";
        case FileProblem::tooLarge:      return "it is larger than any library";
        case FileProblem::denied:        return "your rights do not let you read it";
        case FileProblem::plantedLink:   return throughAPlantedLink;
        case FileProblem::linkLoop:      return "the links that lead to it go round in a circle";
        case FileProblem::missing:       return "it is not there";
        case FileProblem::nameTooLong:   return "its name is too long for its disk";
        case FileProblem::none:
        case FileProblem::readOnly:
        case FileProblem::diskFull:
        case FileProblem::lockNameTaken:
        case FileProblem::lockNotAFile:
        case FileProblem::lockShut:
        case FileProblem::lockNotALockFile:
        case FileProblem::lockHeld:
        case FileProblem::failed:        break;
    }

    return "the system refused it";
}

juce::String FileMessages::whyNotWritten (FileProblem problem, const juce::String& fileName)
{
    switch (problem)
    {
        case FileProblem::denied:        return "you may not write in its folder";
        case FileProblem::readOnly:      return "its disk may not be written";
        case FileProblem::diskFull:      return "the disk is full";
        case FileProblem::notAFile:      return "something that is not a file stands at its name";
        case FileProblem::tooLarge:      return "the disk lets no file grow that large";
        case FileProblem::plantedLink:   return throughAPlantedLink;
        case FileProblem::linkLoop:      return "the links that lead to it go round in a circle";
        case FileProblem::missing:       return "its folder is not there: it was removed or moved away";
        case FileProblem::lockNameTaken: return "another user's file holds the name of its lock, " + lockOf (fileName);
        case FileProblem::lockNotAFile:  return "something that is not a file holds the name of its lock, " + lockOf (fileName);
        case FileProblem::lockShut:      return "your own file at the name of its lock, " + lockOf (fileName) + ", lets no one open it";
        case FileProblem::lockNotALockFile: return "a file that is not its lock holds the name of its lock, " + lockOf (fileName);
        case FileProblem::lockHeld:      return "another writer held it all the while";
        case FileProblem::nameTooLong:   return "its name is too long for its disk";
        case FileProblem::none:
        case FileProblem::failed:        break;
    }

    return "the system refused it";
}

juce::String FileMessages::notRead (const juce::String& fileName, FileProblem problem)
{
    const auto happened = problem == FileProblem::plantedLink ? " was not opened: " : " could not be read: ";
    return fileName + happened + whyNotRead (problem) + ".";
}

juce::String FileMessages::notWritten (const juce::String& fileName, FileProblem problem)
{
    return fileName + " could not be written: " + whyNotWritten (problem, fileName) + ".";
}

juce::String FileMessages::notOfItsKind (const juce::String& fileName, const juce::String& kind)
{
    return fileName + " is not a " + kind + " file.";
}
