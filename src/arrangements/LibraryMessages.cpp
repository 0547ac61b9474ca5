/*
 * Builds every sentence the library page shows about its files. Each function assembles its text
 * from the shared FileMessages wording (quoted names, and causes of failed reads and writes) plus
 * fixed phrases here, choosing singular or plural by count. Functions that take a list return an
 * empty string for an empty list or zero count, so a caller can join their results without
 * checking first. Link messages look up the link owner's login name and word the advice
 * differently when that owner is the current user.
 */
#include "arrangements/LibraryMessages.h"

#include <pwd.h>
#include <unistd.h>

namespace
{
    // A message names this many files at most, and counts the rest.
    constexpr int namesTold = 3;

    // Uses the re-entrant getpwuid_r with a stack buffer. If the lookup fails or finds no entry,
    // `found` stays null and the result is the numeric id instead, for example "user 501".
    juce::String nameOfUser (uid_t user)
    {
        passwd entry {}, *found = nullptr;
        // The entry's strings are stored in this buffer. If a record does not fit, getpwuid_r
        // returns an error and the numeric fallback is used.
        char text[4096];

        if (::getpwuid_r (user, &entry, text, sizeof (text), &found) == 0 && found != nullptr)
            return juce::String::fromUTF8 (found->pw_name);

        return "user " + juce::String ((juce::int64) user);
    }

    juce::String asSentenceStart (const juce::String& text)
    {
        // Upper-cases only the first character and leaves the rest as it is, so "bob" becomes
        // "Bob". An empty text stays empty.
        return text.substring (0, 1).toUpperCase() + text.substring (1);
    }

    // "a link of bob's that could lead anywhere its owner chooses. Bob, or
    // the owner of its folder, may remove that link".
    juce::String whoseLinkAndWhoRemovesIt (const ReachedFile::RefusedLink& link)
    {
        // The owner's name is looked up once and used twice: in the middle of a sentence, and
        // capitalised at the start of the next.
        const auto owner = nameOfUser (link.owner);
        return "a link of " + owner + "'s that could lead anywhere its owner chooses. " + asSentenceStart (owner) + ", or the owner of "
               + FileMessages::told (link.path.getParentDirectory().getFullPathName()) + ", may remove that link";
    }

    // A link of the user's own is refused only where it kept changing as it
    // was followed (a folder swapped under it meanwhile): no one else's link
    // is to blame, and a later walk follows it.
    juce::String reachedThrough (const ReachedFile::RefusedLink& link)
    {
        const auto path = FileMessages::told (link.path.getFullPathName());

        // Compares against the process's effective user id, the identity its file access runs
        // under. Any other owner gets the message that says who may remove the link.
        if (link.owner == ::geteuid())
            return "it is reached through " + path + ", a link of yours that changed while it was followed. "
                   "Close the library window and open it again to reach it.";

        return "it is reached through " + path + ", " + whoseLinkAndWhoRemovesIt (link) + ".";
    }
}

juce::String LibraryMessages::fewOf (const juce::StringArray& names)
{
    // `named` is capped at namesTold and `rest` counts the names left over. With five names: named
    // 3, rest 2, giving "A, B, C and 2 more".
    const int named = juce::jmin (names.size(), namesTold), rest = names.size() - named;
    juce::StringArray told;

    // Each name is quoted through FileMessages::told before joining, so the separators added below
    // stay outside the quotes.
    for (int i = 0; i < named; ++i)
        told.add (FileMessages::told (names[i]));

    // When names are left over, all named ones are joined by commas and only the count follows "
    // and ".
    if (rest > 0)
        return told.joinIntoString (", ") + " and " + juce::String (rest) + " more";

    // No names gives an empty string; one name gives just that name, with no " and ".
    if (named < 2)
        return told.joinIntoString ({});

    // Joins the first named-1 names with commas, then adds the last after " and ". Three names
    // give "A, B and C"; two give "A and B".
    return told.joinIntoString (", ", 0, named - 1) + " and " + told[named - 1];
}

juce::String LibraryMessages::ofRead (const juce::String& fileName, LibraryRead read, FileProblem whyNotRead)
{
    // Every read that took nothing from the file shares FileMessages::notRead with its cause.
    // `missing` and `whole` fall through to the empty result, as does any value no case names.
    switch (read)
    {
        case LibraryRead::notAFile:
        case LibraryRead::tooLarge:
        case LibraryRead::denied:
        case LibraryRead::linkLoop:
        case LibraryRead::nameTooLong:
        case LibraryRead::refused:
        // `whyNotRead` is used only on this branch. The other cases describe a file that was read
        // at least in part.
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
    // Passes an empty `inTheWay`, since a missing folder has no lock beside it to name.
    return FileMessages::told (libraryName) + " could not be read: " + FileMessages::whyNotWritten (FileProblem::missing, {}) + ".";
}

juce::String LibraryMessages::folderMovedFromItsPath (const juce::String& libraryName, const juce::File& folderPath, bool anotherThere)
{
    const auto moved = "The folder this page opened " + FileMessages::told (libraryName) + " in is no longer at "
                     + FileMessages::told (folderPath.getFullPathName()) + ": what you change here is saved to it still, ";

    // `anotherThere` selects the ending: either how to reach the folder now at the path, or a note
    // that the path is empty.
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
    return "Its entries show here once it can be read: at your next change, or when you open this window again. "
           "What you change meanwhile is saved into it then.";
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
    // `ownerOnly` takes precedence, so `problem` and `inTheWay` go unused on this branch.
    if (ownerOnly)
        return "The library could not be saved to " + FileMessages::told (libraryName) + ": it is another user's, in a folder that lets "
               "only a file's owner replace it.";

    return "The library could not be saved to " + FileMessages::told (libraryName) + ": " + FileMessages::whyNotWritten (problem, inTheWay) + ".";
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

juce::String LibraryMessages::changesNotSaved (int changes, FileProblem problem, const juce::String& inTheWay)
{
    // Zero changes gives an empty string, so a caller can append the result unconditionally.
    if (changes == 0)
        return {};

    // With 3 changes and FileProblem::none the result is "3 changes are not saved."; any other
    // problem appends its cause after a colon.
    const auto notSaved = (changes == 1 ? juce::String ("1 change is") : juce::String (changes) + " changes are") + " not saved";
    return problem == FileProblem::none ? notSaved + "." : notSaved + ": " + FileMessages::whyNotWritten (problem, inTheWay) + ".";
}

juce::String LibraryMessages::earlierLibraryKept (const juce::StringArray& backupNames)
{
    // An empty backup list gives no message instead of a sentence with nothing after "as".
    return backupNames.isEmpty() ? juce::String() : "The earlier library was kept as " + fewOf (backupNames) + ".";
}

juce::String LibraryMessages::emptiedEntriesKept (const juce::String& backupName)
{
    return "The entries you emptied the list of were kept as " + FileMessages::told (backupName) + ".";
}

juce::String LibraryMessages::emptiedOnlyWhatIsShown (const juce::String& libraryName)
{
    return "Only what this page shows was emptied: " + FileMessages::told (libraryName)
           + " could not be read, and its own entries stay in it.";
}

juce::String LibraryMessages::changesWaitIn (const juce::File& usersFolder)
{
    return "Your changes wait in your folder " + FileMessages::told (usersFolder.getFullPathName()) + " until they can be saved to it.";
}

juce::String LibraryMessages::waitingUntilRead()
{
    return "Changes that wait are saved to it once it can be read.";
}

juce::String LibraryMessages::waitingUntilMade()
{
    return "Changes that wait are saved to it with your next change here, which makes it.";
}

juce::String LibraryMessages::waitedAndSaved (const juce::String& libraryName, int changes)
{
    const bool one = changes == 1;
    // `one` chooses both the count phrase and the verb: "1 change ... is", "4 changes ... are".
    return (one ? juce::String ("1 change") : juce::String (changes) + " changes") + " that waited while "
           + FileMessages::told (libraryName) + " could not be saved " + (one ? "is" : "are") + " in it now.";
}

juce::String LibraryMessages::unsavedChangesSaved (const juce::String& libraryName)
{
    return "The changes that were not saved are in " + FileMessages::told (libraryName) + " now.";
}

namespace
{
    juce::StringArray namesOf (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        // Only the bare file names are told, not their folders. fewOf then shortens the list to
        // three names and a count.
        for (const auto& file : files)
            names.add (file.getFileName());

        return names;
    }
}

juce::String LibraryMessages::waitingFilesNotRead (const juce::Array<juce::File>& files, FileProblem why)
{
    // No files gives no message.
    if (files.isEmpty())
        return {};

    const bool one = files.size() == 1;
    // The cause `why` is shared by all the files listed, and the sentence switches between "It is"
    // and "They are" to match the count.
    return (one ? juce::String ("A file") : juce::String (files.size()) + " files") + " of changes that wait in your folder, "
           + fewOf (namesOf (files)) + ", could not be read: " + FileMessages::whyNotRead (why) + ". "
           + (one ? "It is left as it is" : "They are left as they are") + " for a later write.";
}

juce::String LibraryMessages::waitingFilesTooLarge (const juce::String& libraryName, const juce::Array<juce::File>& files)
{
    if (files.isEmpty())
        return {};

    const bool one = files.size() == 1;
    // Names the library as well as the waiting files, since the limit is on the size of the
    // library they would grow.
    return (one ? juce::String ("A file") : juce::String (files.size()) + " files") + " of changes that wait in your folder, "
           + fewOf (namesOf (files)) + ", would make " + FileMessages::told (libraryName)
           + " larger than the plug-in reads it back: " + (one ? "it is left as it is" : "they are left as they are")
           + " until the library has room for " + (one ? "it." : "them.");
}

juce::String LibraryMessages::waitingFilesSetAside (const juce::Array<juce::File>& backups)
{
    if (backups.isEmpty())
        return {};

    const bool one = backups.size() == 1;
    // The names given here are those of the backups, not of the files at the original names.
    return (one ? juce::String ("A file") : juce::String (backups.size()) + " files") + " in your folder at "
           + (one ? "a name" : "names") + " where changes wait held no changes this page can read: "
           + (one ? "it was" : "they were") + " set aside as " + fewOf (namesOf (backups)) + ".";
}
