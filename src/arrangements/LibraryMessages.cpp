#include "arrangements/LibraryMessages.h"

#include <pwd.h>
#include <unistd.h>

namespace
{
    // A message names this many files at most, and counts the rest.
    constexpr int namesTold = 3;

    // "A list of changes kept", or "3 lists of changes kept".
    juce::String listsOfChangesKept (int lists)
    {
        return lists == 1 ? juce::String ("A list of changes kept") : juce::String (lists) + " lists of changes kept";
    }

    juce::String nameOfUser (uid_t user)
    {
        passwd entry {}, *found = nullptr;
        char text[4096];

        if (::getpwuid_r (user, &entry, text, sizeof (text), &found) == 0 && found != nullptr)
            return juce::String::fromUTF8 (found->pw_name);

        return "user " + juce::String ((juce::int64) user);
    }

    // "a link of bob's that could lead anywhere its owner chooses. bob, or
    // the owner of its folder, may remove that link".
    juce::String whoseLinkAndWhoRemovesIt (const ReachedFile::RefusedLink& link)
    {
        const auto owner = nameOfUser (link.owner);
        return "a link of " + owner + "'s that could lead anywhere its owner chooses. " + owner + ", or the owner of "
               + FileMessages::told (link.path.getParentDirectory().getFullPathName()) + ", may remove that link";
    }

    juce::String reachedThrough (const ReachedFile::RefusedLink& link)
    {
        return "it is reached through " + FileMessages::told (link.path.getFullPathName()) + ", " + whoseLinkAndWhoRemovesIt (link) + ".";
    }
}

juce::String LibraryMessages::fewOf (const juce::StringArray& names)
{
    const int named = juce::jmin (names.size(), namesTold), rest = names.size() - named;
    juce::StringArray told;

    for (int i = 0; i < named; ++i)
        told.add (FileMessages::told (names[i]));

    if (rest > 0)
        return told.joinIntoString (", ") + " and " + juce::String (rest) + " more";

    if (named < 2)
        return told.joinIntoString ({});

    return told.joinIntoString (", ", 0, named - 1) + " and " + told[named - 1];
}

juce::String LibraryMessages::ofRead (const juce::String& fileName, LibraryRead read, FileProblem whyNotRead)
{
    switch (read)
    {
        case LibraryRead::notAFile:
        case LibraryRead::tooLarge:
        case LibraryRead::denied:
        case LibraryRead::linkLoop:
        case LibraryRead::nameTooLong:
        case LibraryRead::refused:
        case LibraryRead::plantedLink: return FileMessages::notRead (fileName, whyNotRead);
        case LibraryRead::malformed:   return FileMessages::notOfItsKind (fileName, "library");
        case LibraryRead::cutShort:    return FileMessages::told (fileName) + " was cut short: only its whole entries are shown.";
        case LibraryRead::trailing:    return FileMessages::told (fileName) + " holds more than its count of entries: the rest is not shown.";
        case LibraryRead::missing:
        case LibraryRead::whole:       break;
    }

    return {};
}

// In the words a write uses for the same cause.
juce::String LibraryMessages::folderNotThere (const juce::String& libraryName)
{
    return FileMessages::told (libraryName) + " could not be read: " + FileMessages::whyNotWritten (FileProblem::missing, {}) + ".";
}

juce::String LibraryMessages::folderMovedFromItsPath (const juce::String& libraryName, const juce::File& folderPath, bool anotherThere)
{
    const auto moved = "The folder this page opened " + FileMessages::told (libraryName) + " in is no longer at "
                     + FileMessages::told (folderPath.getFullPathName()) + ": what you change here is saved to it still, ";

    return moved + (anotherThere ? juce::String ("and not to the folder now at that path. Close the library window and open it "
                                                 "again to reach that one.")
                                 : juce::String ("wherever it was moved; nothing stands at that path now."));
}

juce::String LibraryMessages::usersFolderReachedAgain (const juce::String& libraryName, const juce::File& folderPath)
{
    return "The folder this page opened " + FileMessages::told (libraryName) + " in, " + FileMessages::told (folderPath.getFullPathName())
           + ", was removed: what you change here is saved to the folder at that path now.";
}

juce::String LibraryMessages::entriesShownOnceRead()
{
    return "Its entries show here once it can be read; what you change meanwhile is saved into it then.";
}

juce::String LibraryMessages::listsWaitForTheLibrary (int lists)
{
    if (lists == 0)
        return {};

    return listsOfChangesKept (lists) + " beside it " + (lists == 1 ? "is" : "are") + " taken up once it can be read.";
}

juce::String LibraryMessages::leftWriteEnded (const juce::String& libraryName)
{
    return "A write another page left half-done on " + FileMessages::told (libraryName)
           + " was ended: it holds that page's changes now.";
}

juce::String LibraryMessages::reachedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link)
{
    return FileMessages::told (libraryName) + " was not opened: " + reachedThrough (link);
}

juce::String LibraryMessages::notSavedThroughAnotherUsersLink (const juce::String& libraryName, const ReachedFile::RefusedLink& link)
{
    return "The library could not be saved to " + FileMessages::told (libraryName) + ": " + reachedThrough (link);
}

juce::String LibraryMessages::linkInTheWay (const juce::String& libraryName, const ReachedFile::RefusedLink& link)
{
    return "The library could not be saved to " + FileMessages::told (libraryName) + ": "
           + FileMessages::told (link.path.getFullPathName()) + ", where it was, is now " + whoseLinkAndWhoRemovesIt (link) + ".";
}

juce::String LibraryMessages::notSaved (const juce::String& libraryName, FileProblem problem, bool ownerOnly,
                                        const juce::String& inTheWay)
{
    if (ownerOnly)
        return "The library could not be saved to " + FileMessages::told (libraryName) + ": it is another user's, in a folder that lets "
               "only a file's owner replace it.";

    return "The library could not be saved to " + FileMessages::told (libraryName) + ": " + FileMessages::whyNotWritten (problem, inTheWay) + ".";
}

juce::String LibraryMessages::notSavedUnderAListName (const juce::String& fileName)
{
    return "The library was not saved as " + FileMessages::told (fileName) + ": names like it hold the changes kept while a library could "
           "not be saved, and a page would take it up as those. Choose another name.";
}

juce::String LibraryMessages::folderMadeAgain (const juce::String& libraryName)
{
    return "The library could not be saved to " + FileMessages::told (libraryName) + ": the folder it was in when this window "
           "opened was removed. To reach the folder at its path now, close the library window and open it again.";
}

juce::String LibraryMessages::heldByAnotherWriter (const juce::String& libraryName)
{
    return "The library could not be saved to " + FileMessages::told (libraryName) + ": another writer held it all the while. "
           "This page tries again.";
}

juce::String LibraryMessages::leftUnread (const juce::String& libraryName, FileProblem whyNotRead)
{
    return "The library could not be saved to " + FileMessages::told (libraryName) + ": it could not be read ("
           + FileMessages::whyNotRead (whyNotRead) + "), so it was left as it is.";
}

juce::String LibraryMessages::changesKeptBeside()
{
    return "Your changes are kept beside it until they can be saved to it.";
}

juce::String LibraryMessages::changesKeptIn (const juce::File& usersFolder)
{
    return "Your changes are kept in your folder " + FileMessages::told (usersFolder.getFullPathName()) + " until they can be saved to it.";
}

juce::String LibraryMessages::changesNotSaved (int changes, FileProblem problem, const juce::String& inTheWay)
{
    if (changes == 0)
        return {};

    const auto notSaved = (changes == 1 ? juce::String ("1 change is") : juce::String (changes) + " changes are") + " not saved";
    return problem == FileProblem::none ? notSaved + "." : notSaved + ": " + FileMessages::whyNotWritten (problem, inTheWay) + ".";
}

juce::String LibraryMessages::earlierLibraryKept (const juce::StringArray& backupNames)
{
    return backupNames.isEmpty() ? juce::String() : "The earlier library was kept as " + fewOf (backupNames) + ".";
}

juce::String LibraryMessages::takenUp (const juce::String& libraryName, int lists, TakenUp where)
{
    if (lists == 0)
        return {};

    const auto kept = "Changes kept " + (lists > 1 ? "in " + juce::String (lists) + " lists " : juce::String())
                    + "while " + FileMessages::told (libraryName) + " could not be saved ";

    switch (where)
    {
        case TakenUp::inTheLibrary:            return kept + "are in it now.";
        case TakenUp::waitingForAnotherWriter: return kept + "are shown here: they are saved to it once another writer lets go of it.";
        case TakenUp::notInTheLibraryYet:      break;
    }

    return kept + "are shown here, and not saved to it yet.";
}

juce::String LibraryMessages::unsavedChangesSaved (const juce::String& libraryName)
{
    return "The changes that were not saved are in " + FileMessages::told (libraryName) + " now.";
}

// What stands at those names may be anyone's: whose they are is said only
// where another user owns them, and nothing of the user's own changes is
// said lost.
juce::String LibraryMessages::noChangesAtKeptNames (const juce::String& libraryName, int files, int ofOthers,
                                                    const juce::StringArray& movedTo, const juce::StringArray& heldAlreadyBy)
{
    if (files == 0)
        return {};

    const bool one = files == 1;
    auto text = (one ? juce::String ("A file at a name") : juce::String (files) + " files at names")
              + " where changes to " + FileMessages::told (libraryName) + " are kept " + (one ? "holds" : "hold")
              + " no changes this page can read";

    if (ofOthers == files)
        text << (one ? " (another user's file)" : " (other users' files)");
    else if (ofOthers > 0)
        text << " (" << ofOthers << (ofOthers == 1 ? " of them another user's)" : " of them other users')");

    const int notMoved = files - movedTo.size() - heldAlreadyBy.size();

    if (movedTo.size() == files)
        return text + (one ? ": it was moved to " : ": they were moved to ") + fewOf (movedTo) + ".";

    if (heldAlreadyBy.size() == files)
        return text + ": " + fewOf (heldAlreadyBy) + (one ? " held its bytes already, so it was removed."
                                                          : " held the same bytes already, so they were removed.");

    if (notMoved == files)
        return text + (one ? ": it could not be moved to a backup." : ": they could not be moved to backups.");

    juce::StringArray parts;

    const auto counted = [] (int count) { return juce::String (count) + (count == 1 ? " was" : " were"); };

    if (! movedTo.isEmpty())
        parts.add (counted (movedTo.size()) + " moved to " + fewOf (movedTo));

    if (! heldAlreadyBy.isEmpty())
        parts.add (counted (heldAlreadyBy.size()) + " removed, as " + fewOf (heldAlreadyBy) + " held the same bytes already");

    if (notMoved > 0)
        parts.add (juce::String (notMoved) + " could not be moved");

    return text + ": " + parts.joinIntoString ("; ") + ".";
}

juce::String LibraryMessages::listsTooLargeToTakeUp (const juce::String& libraryName, int lists)
{
    if (lists == 0)
        return {};

    return listsOfChangesKept (lists) + " beside " + FileMessages::told (libraryName) + " would make it larger than the plug-in reads it back: "
           + (lists == 1 ? "it was" : "they were") + " left as " + (lists == 1 ? "it is" : "they are")
           + ", for a page to take up once the library has room for " + (lists == 1 ? "it." : "them.");
}

juce::String LibraryMessages::notFilesAtKeptNames (const juce::String& libraryName, int standing)
{
    if (standing == 0)
        return {};

    const bool one = standing == 1;
    return (one ? juce::String ("Something that is not a file stands at a name") : juce::String (standing) + " things that are not files stand at names")
           + " where changes to " + FileMessages::told (libraryName) + " are kept: " + (one ? "it was left as it is." : "they were left as they are.");
}

juce::String LibraryMessages::ownChangesHeldElsewhere (const juce::String& libraryName)
{
    return "Your changes kept as your last library page closed are held by another page, which saves them to "
           + FileMessages::told (libraryName) + ": they show here once it has.";
}
