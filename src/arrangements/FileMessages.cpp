/*
 * Turns a FileProblem into the words the user reads when a file could not be read or written.
 * whyNotRead and whyNotWritten hold the clause for each cause, and the write table reuses the
 * read's words where a cause reads the same either way. notRead, notWritten and the other sentence
 * builders put the file's name in front, shortened through told. nameBeside decides how a lock
 * that stood in the way is named inside whyNotWritten's clause.
 */
#include "arrangements/FileMessages.h"
#include "core/WriterLock.h"

namespace
{
    // A link refused is told alike for a read and a write, with what the
    // user does about it: a link of their own is followed wherever it leads.
    const char* const throughAPlantedLink = "it is reached through a link another user could have put there; "
                                            "make a link of your own to the file itself";

    // Who may remove what stands at the lock's name, whoever's it is.
    const char* const madeItOrOwnsTheFolder = "whoever made it or the folder's owner";

    // A name or a path told whole takes at most about a line of the dialog;
    // the end kept of a longer one holds a file's kind, what the plug-in adds
    // to a name (" backup(2).zt6arrlib") and the last folders of a path.
    constexpr int longestNameTold = 96, endKept = 40;
    // This is one character, so a shortened name comes out exactly longestNameTold characters
    // long.
    const juce::String ellipsis = juce::String::charToString ((juce::juce_wchar) 0x2026);
}

// A name of 96 characters or fewer comes back unchanged. A 150-character path keeps its first 96 −
// 40 − 1 = 55 characters, then the ellipsis, then its last 40, which is 96 in all.
juce::String FileMessages::told (const juce::String& nameOrPath)
{
    if (nameOrPath.length() <= longestNameTold)
        return nameOrPath;

    const int startKept = longestNameTold - endKept - ellipsis.length();
    return nameOrPath.substring (0, startKept) + ellipsis + nameOrPath.getLastCharacters (endKept);
}

// Only a library is refused for its size before it is read: the bank and
// preset readers read no further than their formats reach. A read makes,
// moves and grows no file, and takes no lock: what only those meet has words
// for a write alone.
juce::String FileMessages::whyNotRead (FileProblem problem)
{
    // Every cause is listed and there is no default. Causes that only writes meet, or that mean no
    // failure, fall through to the general clause below.
    switch (problem)
    {
        case FileProblem::notAFile:           return "something that is not a file stands at its name";
        // For a read, tooLarge means the library's size limit, not the disk's. whyNotWritten words
        // the same cause as the disk refusing the size.
        case FileProblem::tooLarge:           return "it is larger than any library";
        case FileProblem::denied:             return "your rights do not let you read it";
        case FileProblem::plantedLink:        return throughAPlantedLink;
        case FileProblem::linkLoop:           return "the links that lead to it go round in a circle";
        case FileProblem::missing:            return "it is not there";
        case FileProblem::nameTooLong:        return "its name is too long for its disk";
        case FileProblem::diskFailed:         return "the disk failed while it was read";
        case FileProblem::networkLost:        return "the network disk that holds it lost track of it or of its folder";
        case FileProblem::networkUnreachable: return "the network disk that holds it cannot be reached";
        case FileProblem::disconnected:       return "the disk that holds it is no longer connected";
        case FileProblem::diskRemoved:        return "the disk that holds it was taken out";
        case FileProblem::remoteFailed:       return "the computer or program that provides its disk failed while it was read";
        case FileProblem::lockUnavailable:    return "the system could not lock it";
        case FileProblem::keyMissing:         return "the key that unlocks its folder or its network disk is missing or has run out";
        case FileProblem::inUse:              return "the system or another program is using it";
        case FileProblem::tooManyOpen:        return "too many files are open at once";
        case FileProblem::outOfMemory:        return "the computer ran out of memory";
        case FileProblem::interrupted:        return "its reading was broken off";
        case FileProblem::nameNotAllowed:     return "its disk does not allow a name like it";
        case FileProblem::unsupported:        return "its disk cannot do what reading it takes";
        case FileProblem::shorterThanItsSize: return "it held fewer bytes than its size said";
        case FileProblem::none:
        case FileProblem::largerThanItsReaders:
        case FileProblem::readOnly:
        case FileProblem::diskFull:
        case FileProblem::quotaFull:
        case FileProblem::lockNameTaken:
        case FileProblem::lockNotAFile:
        case FileProblem::lockShut:
        case FileProblem::lockNotALockFile:
        case FileProblem::lockHeld:
        case FileProblem::changedMeanwhile:
        case FileProblem::notUsersOwnFolder:
        case FileProblem::namesUsedUp:
        case FileProblem::tooManyLinks:
        case FileProblem::otherDisk:
        case FileProblem::failed:             break;
    }

    // none and failed also reach this line, so a caller that passes them still gets a clause to
    // put after the colon.
    return "the system refused it";
}

juce::String FileMessages::whyNotWritten (FileProblem problem, const juce::String& inTheWay)
{
    switch (problem)
    {
        // denied and tooLarge take a write's own words here; the read table would speak of reading
        // rights and a library's size.
        case FileProblem::denied:             return "you may not write in its folder";
        case FileProblem::readOnly:           return "its disk may not be written";
        case FileProblem::diskFull:           return "the disk is full";
        case FileProblem::quotaFull:          return "your share of the disk is used up";
        case FileProblem::tooLarge:           return "the disk lets no file grow that large";
        case FileProblem::missing:            return "its folder is not there: it was removed or moved away";
        // When notWritten calls this, inTheWay comes from nameBeside and is already shortened by
        // told.
        case FileProblem::lockNameTaken:      return "another user's file holds the name of its lock, " + inTheWay
                                                     + ", which that user or the folder's owner can remove";
        case FileProblem::lockNotAFile:       return "something that is not a file holds the name of its lock, " + inTheWay
                                                     + ", which " + madeItOrOwnsTheFolder + " can remove";
        case FileProblem::lockShut:           return "your own file at the name of its lock, " + inTheWay
                                                     + ", lets no one open it: you can remove it";
        case FileProblem::lockNotALockFile:   return "a file that is not its lock holds the name of its lock, " + inTheWay
                                                     + ", which " + madeItOrOwnsTheFolder + " can remove";
        // The writer waited for the lock and never got it, as opposed to the four cases above,
        // where a file at the lock's name is not a usable lock.
        case FileProblem::lockHeld:           return "another writer held it all the while";
        case FileProblem::changedMeanwhile:   return "something else changed the files in its folder meanwhile";
        case FileProblem::notUsersOwnFolder:  return "your plug-in folder is not yours alone";
        case FileProblem::namesUsedUp:        return "all the numbered names the plug-in gives files beside it are taken";
        case FileProblem::diskFailed:         return "the disk failed while it was written";
        case FileProblem::remoteFailed:       return "the computer or program that provides its disk failed while it was written";
        case FileProblem::interrupted:        return "its writing was broken off";
        case FileProblem::unsupported:        return "its disk cannot do what writing it takes";
        case FileProblem::tooManyLinks:       return "its disk allows no more links or folders there";
        case FileProblem::otherDisk:          return "it would have to move between two disks";
        case FileProblem::largerThanItsReaders: return "it would be larger than the plug-in reads such a file back";
        // In a read's words.
        case FileProblem::notAFile:
        case FileProblem::plantedLink:
        case FileProblem::linkLoop:
        case FileProblem::nameTooLong:
        case FileProblem::networkLost:
        case FileProblem::networkUnreachable:
        case FileProblem::disconnected:
        case FileProblem::diskRemoved:
        case FileProblem::lockUnavailable:
        case FileProblem::keyMissing:
        case FileProblem::inUse:
        case FileProblem::tooManyOpen:
        case FileProblem::outOfMemory:
        // Each clause whyNotRead gives for these causes speaks only of the file, its disk or the
        // system, never of reading, so it fits a write unchanged.
        case FileProblem::nameNotAllowed:     return whyNotRead (problem);
        case FileProblem::none:
        case FileProblem::shorterThanItsSize:
        // shorterThanItsSize has words only for a read. Here, like none and failed, it gets the
        // general clause.
        case FileProblem::failed:             break;
    }

    return "the system refused it";
}

juce::String FileMessages::notRead (const juce::String& fileName, FileProblem problem)
{
    // For example, "a.fxb was not opened: it is reached through a link another user could have put
    // there; make a link of your own to the file itself."
    const auto happened = problem == FileProblem::plantedLink ? " was not opened: " : " could not be read: ";
    return told (fileName) + happened + whyNotRead (problem) + ".";
}

juce::String FileMessages::nameBeside (const juce::File& shown, const juce::File& inTheWay)
{
    // No lock was met, so the name WriterLock gives the shown file's lock stands in, shortened
    // like any other name.
    if (inTheWay == juce::File())
        return told (WriterLock::lockFileNameFor (shown.getFileName()));

    // The two parent folders are compared as File paths. In the same folder the lock is named
    // bare; anywhere else by its full path. Both pass through told.
    return told (inTheWay.getParentDirectory() == shown.getParentDirectory() ? inTheWay.getFileName() : inTheWay.getFullPathName());
}

juce::String FileMessages::notWritten (const juce::File& file, const FileWritten& written)
{
    // For example, "bank.fxb could not be written: the disk is full." The lock name from
    // nameBeside appears only in the lock causes' clauses.
    return told (file.getFileName()) + " could not be written: " + whyNotWritten (written.problem, nameBeside (file, written.inTheWay)) + ".";
}

juce::String FileMessages::notOfItsKind (const juce::String& fileName, const juce::String& kind)
{
    // kind is inserted as given, after a fixed "a".
    return told (fileName) + " is not a " + kind + " file.";
}

juce::String FileMessages::notSavedOverTheLibrary (const juce::String& fileName, const juce::String& kind)
{
    // Only the file name passes through told; kind is inserted twice as given.
    return "The " + kind + " was not saved as " + told (fileName) + ": that file is the library the LIBRARY page keeps, "
           "which a " + kind + " in its place would replace. Choose another name.";
}
