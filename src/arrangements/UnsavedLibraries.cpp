#include "arrangements/UnsavedLibraries.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

namespace
{
    const juce::String label (" unsaved");
}

juce::File UnsavedLibraries::keep (const juce::File& defaultFile, const juce::MemoryBlock& image, const juce::File& earlier)
{
    if (earlier != juce::File())
        return replaceFileContent (earlier, image) ? earlier : juce::File();

    return KeptAside::copyAs (defaultFile, label, image);
}

juce::Array<juce::File> UnsavedLibraries::findBeside (const juce::File& defaultFile)
{
    juce::Array<juce::File> found;
    const auto real = fileBehindLinks (defaultFile);

    if (! real.has_value())
        return found;

    for (const auto& entry : juce::RangedDirectoryIterator (real->getParentDirectory(), false, "*", juce::File::findFiles))
        if (KeptAside::isNameFor (*real, label, entry.getFile().getFileName()))
            found.add (entry.getFile());

    found.sort();
    return found;
}

int UnsavedLibraries::takeInto (LibraryFile& library, const juce::File& kept)
{
    LibraryFile unsaved;

    if (unsaved.readLibraryFile (kept) != LibraryRead::whole)
        return 0;

    std::vector<const juce::MemoryBlock*> held (library.entries.begin(), library.entries.end());
    int appended = 0;

    for (auto* entry : unsaved.entries)
    {
        const auto same = std::find_if (held.begin(), held.end(), [entry] (auto* e) { return sameBytes (*e, *entry); });

        if (same != held.end())
        {
            held.erase (same);
            continue;
        }

        library.entries.add (new juce::MemoryBlock (*entry));
        ++appended;
    }

    if (appended > 0)
        library.modified = true;

    return appended;
}
