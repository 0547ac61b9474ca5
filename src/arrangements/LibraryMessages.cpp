#include "arrangements/LibraryMessages.h"

namespace
{
    // A message names this many files at most, and counts the rest.
    constexpr int namesTold = 3;

    juce::String lockOf (const juce::String& libraryName)
    {
        return "." + libraryName + ".lock";
    }
}

juce::String LibraryMessages::fewOf (const juce::StringArray& names)
{
    const int named = juce::jmin (names.size(), namesTold), rest = names.size() - named;

    if (rest > 0)
        return names.joinIntoString (", ", 0, named) + " and " + juce::String (rest) + " more";

    if (named < 2)
        return names.joinIntoString ({});

    return names.joinIntoString (", ", 0, named - 1) + " and " + names[named - 1];
}

juce::String LibraryMessages::whyNotRead (FileProblem problem)
{
    switch (problem)
    {
        case FileProblem::notAFile:      return "something that is not a file stands at its name";
        case FileProblem::tooLarge:      return "it is larger than any library";
        case FileProblem::denied:        return "your rights do not let you read it";
        case FileProblem::plantedLink:   return "it is reached through a link another user could have put there";
        case FileProblem::linkLoop:      return "the links that lead to it go round in a circle";
        case FileProblem::missing:       return "it is not there";
        case FileProblem::none:
        case FileProblem::readOnly:
        case FileProblem::diskFull:
        case FileProblem::lockNameTaken:
        case FileProblem::failed:        break;
    }

    return "the system refused it";
}

juce::String LibraryMessages::whyNotSaved (FileProblem problem, const juce::String& libraryName)
{
    switch (problem)
    {
        case FileProblem::denied:        return "you may not write in its folder";
        case FileProblem::readOnly:      return "its disk may not be written";
        case FileProblem::diskFull:      return "the disk is full";
        case FileProblem::notAFile:      return "something that is not a file stands at its name";
        case FileProblem::tooLarge:      return "the disk lets no file grow that large";
        case FileProblem::plantedLink:   return "it is reached through a link another user could have put there";
        case FileProblem::linkLoop:      return "the links that lead to it go round in a circle";
        case FileProblem::missing:       return "something on its way is not a folder";
        case FileProblem::lockNameTaken: return "another user's file holds the name of its lock, " + lockOf (libraryName);
        case FileProblem::none:
        case FileProblem::failed:        break;
    }

    return "the system refused it";
}

juce::String LibraryMessages::ofRead (const juce::String& fileName, LibraryRead read)
{
    switch (read)
    {
        case LibraryRead::notAFile:    return fileName + " could not be read: " + whyNotRead (FileProblem::notAFile) + ".";
        case LibraryRead::tooLarge:    return fileName + " could not be read: " + whyNotRead (FileProblem::tooLarge) + ".";
        case LibraryRead::denied:      return fileName + " could not be read: " + whyNotRead (FileProblem::denied) + ".";
        case LibraryRead::linkLoop:    return fileName + " could not be read: " + whyNotRead (FileProblem::linkLoop) + ".";
        case LibraryRead::refused:     return fileName + " could not be read: " + whyNotRead (FileProblem::failed) + ".";
        case LibraryRead::plantedLink: return fileName + " was not opened: " + whyNotRead (FileProblem::plantedLink) + ".";
        case LibraryRead::malformed:   return fileName + " is not a library file.";
        case LibraryRead::cutShort:    return fileName + " was cut short: only its whole entries are shown.";
        case LibraryRead::trailing:    return fileName + " holds more than its count of entries: the rest is not shown.";
        case LibraryRead::missing:
        case LibraryRead::whole:       break;
    }

    return {};
}

juce::String LibraryMessages::notSaved (const juce::String& libraryName, FileProblem problem, bool ownerOnly)
{
    if (ownerOnly)
        return "The library could not be saved to " + libraryName + ": it is another user's, in a folder that lets "
               "only a file's owner replace it.";

    return "The library could not be saved to " + libraryName + ": " + whyNotSaved (problem, libraryName) + ".";
}

juce::String LibraryMessages::heldByAnotherWriter (const juce::String& libraryName)
{
    return "The library could not be saved to " + libraryName + ": another writer held it all the while. "
           "This page tries again.";
}

juce::String LibraryMessages::leftUnread (const juce::String& libraryName)
{
    return libraryName + " cannot be read with your rights: it was left as it is.";
}

juce::String LibraryMessages::changesKeptBeside()
{
    return "Your changes are kept beside it until they can be saved to it.";
}

juce::String LibraryMessages::changesKeptIn (const juce::File& usersFolder)
{
    return "Your changes are kept in your folder " + usersFolder.getFullPathName() + " until they can be saved to it.";
}

juce::String LibraryMessages::changesNotSaved (int changes, FileProblem problem, const juce::String& libraryName)
{
    if (changes == 0)
        return {};

    const auto notSaved = (changes == 1 ? juce::String ("1 change is") : juce::String (changes) + " changes are") + " not saved";
    return problem == FileProblem::none ? notSaved + "." : notSaved + ": " + whyNotSaved (problem, libraryName) + ".";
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
                    + "while " + libraryName + " could not be saved ";

    switch (where)
    {
        case TakenUp::inTheLibrary:            return kept + "are in it now.";
        case TakenUp::waitingForAnotherWriter: return kept + "are in this list: they are saved to it once another writer lets go of it.";
        case TakenUp::notInTheLibraryYet:      break;
    }

    return kept + "are in this list, and not yet in it.";
}

juce::String LibraryMessages::listsNotReadWhole (const juce::String& libraryName, int lists, const juce::StringArray& backupNames)
{
    if (lists == 0)
        return {};

    auto text = lists == 1
        ? "A list of changes kept beside " + libraryName + " could not be read whole: the changes it kept are not in the library."
        : juce::String (lists) + " lists of changes kept beside " + libraryName
              + " could not be read whole: the changes they kept are not in the library.";

    if (backupNames.size() == lists)
        text << (lists == 1 ? " It was kept as " : " They were kept as ") << fewOf (backupNames) << ".";
    else if (! backupNames.isEmpty())
        text << " " << backupNames.size() << " of them were kept as " << fewOf (backupNames) << ".";

    return text;
}

juce::String LibraryMessages::ownChangesHeldElsewhere (const juce::String& libraryName)
{
    return "Your changes kept as your last library page closed are held by another page, which saves them to "
           + libraryName + ": they show here once it has.";
}
