// Another instance on the default library, as a process of its own: adds,
// deletes and renames its own entries, each change written at once as the
// library page writes it, and prints the names of its entries that are to
// stay, one a line, then a line "failed <n>" with the writes that failed (and
// were made again with a later one).
//   zt6_library_writer <library file> <tag> <changes> <seed> <pause in ms>
#include <iostream>
#include <thread>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryEntry.h"

namespace
{
    constexpr int lastAttempts = 200;

    // Each entry's arrangement is its own, so that a rename is told from a
    // deletion and an addition.
    juce::MemoryBlock arrangementOf (const juce::String& name)
    {
        juce::MemoryBlock data (327);
        data.fillWith (0);
        data.copyFrom (name.toRawUTF8(), 0, (size_t) juce::jmin (327, (int) name.getNumBytesAsUTF8()));
        return data;
    }

    int entryNamed (const LibraryFile& list, const juce::String& name)
    {
        for (int i = 0; i < list.entries.size(); ++i)
            if (list.entryName (i) == name)
                return i;

        return -1;
    }
}

int main (int argc, char* argv[])
{
    if (argc != 6)
    {
        std::cerr << "usage: zt6_library_writer <library file> <tag> <changes> <seed> <pause in ms>\n";
        return 2;
    }

    const juce::File file (argv[1]);
    const juce::String tag (argv[2]);
    const int changes = juce::String (argv[3]).getIntValue();
    juce::Random random (juce::String (argv[4]).getLargeIntValue());
    const int pause = juce::String (argv[5]).getIntValue();

    DefaultLibrary defaultLibrary (file);
    LibraryFile list;

    if (defaultLibrary.read (list) == LibraryRead::missing)
        defaultLibrary.startFrom (list);

    juce::StringArray mine;
    int failed = 0, added = 0;

    for (int change = 0; change < changes; ++change)
    {
        const int pick = random.nextInt (10);

        // The entry is looked up in the list as the user finds it on the page:
        // another instance's changes may have moved it.
        if (pick < 6 || mine.isEmpty())
        {
            const auto name = tag + "-" + juce::String (++added);
            list.addEntry (name, arrangementOf (name));
            mine.add (name);
        }
        else
        {
            const int which = random.nextInt (mine.size());
            const int entry = entryNamed (list, mine[which]);

            if (entry < 0)
            {
                std::cerr << mine[which] << " is gone from the list\n";
                return 1;
            }

            if (pick < 8)
            {
                list.entries.remove (entry);
                mine.remove (which);
            }
            else
            {
                mine.set (which, mine[which] + "r");
                LibraryEntry::setName (*list.entries[entry], mine[which]);
            }
        }

        if (! defaultLibrary.write (list).ok)
            ++failed;

        if (pause > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (pause + 1)));
    }

    // The last change is written at last, as a page that closes writes it.
    for (int attempt = 0; attempt < lastAttempts && ! defaultLibrary.write (list).ok; ++attempt)
        ++failed;

    for (const auto& name : mine)
        std::cout << name << "\n";

    std::cout << "failed " << failed << "\n";
    return 0;
}
