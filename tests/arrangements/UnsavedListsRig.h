#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryPageRig.h"
#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"
#include "core/WriterLock.h"

// A library page, with the ways other pages and instances keep and change
// what it finds: lists kept beside the library as a page went while another
// writer held it, and changes made straight in the library.
class UnsavedListsRig : public ::testing::Test, protected LibraryPageRig
{
protected:
    static juce::File kept (const juce::String& name = "Lib unsaved.zt6arrlib")
    {
        return getLibraryFile().getSiblingFile (name);
    }

    // Another page claims the list kept at the path.
    static std::unique_ptr<KeptListClaim> claimKept (const juce::File& list)
    {
        return KeptListClaim::claim (ReachedFile::reach (list), ReachedFile::reach (getLibraryFile()));
    }

    // The lists kept beside the library that a page would find.
    static std::vector<ReachedFile> keptListsFound()
    {
        const auto place = ReachedFile::reach (getLibraryFile());
        return KeptList::listsAmong (place, place.namesInFolder().value_or (juce::StringArray()));
    }

    // The page goes while another writer holds the library.
    void leaveWhileHeld()
    {
        const WriterLock otherWriter (getLibraryFile());
        ASSERT_TRUE (otherWriter.isHeld());
        leave();
    }

    // What this process knew of the pages that closed is forgotten, as
    // by a page of another process.
    static void forgetClosedPages() { ClosedLibraryPages::takeUp (getLibraryFile()); }

    // The process ends, with whatever it knew; a new one starts.
    void newProcess()
    {
        leave();
        processor.reset();
        forgetClosedPages();
        processor = std::make_unique<VelmarAudioProcessor>();
    }

    // Another instance, which does not take up kept lists, changes the library.
    static void changeLibrary (const std::function<void (LibraryFile&)>& change)
    {
        LibraryFile library;
        ASSERT_EQ (library.readLibraryFile (getLibraryFile()), LibraryRead::whole);
        change (library);
        ASSERT_TRUE (library.writeLibraryFile (getLibraryFile()));
    }

    static int indexOf (const LibraryFile& library, const juce::String& name)
    {
        for (int i = 0; i < library.entries.size(); ++i)
            if (library.entryName (i) == name)
                return i;

        return -1;
    }

    // Another page, which does not take up kept lists, deletes the entry
    // where the library holds it once every write a writer left half-done is
    // ended: whether it did.
    static bool anotherPageDeletes (const juce::File& library, const juce::String& name)
    {
        DefaultLibrary other (library);
        LibraryFile theirs;
        other.read (theirs);
        EXPECT_TRUE (other.write (theirs).ok);
        const int at = indexOf (theirs, name);

        if (at < 0)
            return false;

        theirs.entries.remove (at);
        EXPECT_TRUE (other.write (theirs).ok);
        return true;
    }

    static void renameEntry (LibraryFile& library, const juce::String& from, const juce::String& to)
    {
        ASSERT_GE (indexOf (library, from), 0) << from;
        LibraryEntry::setName (*library.entries[indexOf (library, from)], to);
    }

    void deleteOnPage (const juce::String& name)
    {
        pickRow (rowNames().indexOf (name));
        press (LibClass::remove);
        answer (TextInputCont::ok);
    }

    void renameOnPage (const juce::String& from, const juce::String& to)
    {
        pickRow (rowNames().indexOf (from));
        press (LibClass::rename);
        answer (TextInputCont::ok, to);
    }

    // What a page tells once it wrote the changes of kept lists.
    static const juce::String takenUp (int lists = 1)
    {
        return "Changes kept " + (lists > 1 ? "in " + juce::String (lists) + " lists " : juce::String())
             + "while Lib.zt6arrlib could not be saved are in it now.";
    }

    // What a page tells of the changes of a kept list while another writer holds the library.
    static const juce::String takenUpWhileHeld()
    {
        return "Changes kept while Lib.zt6arrlib could not be saved are shown here: they are saved to it once "
               "another writer lets go of it.";
    }
};
