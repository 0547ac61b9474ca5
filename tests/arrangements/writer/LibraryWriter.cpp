// Another instance on the default library, as a process of its own: adds,
// deletes and renames its own entries, each change written at once as the
// library page writes it, and prints the names of its entries that are to
// stay, one a line, then a line "failed <n>" with the writes that failed (and
// were made again with a later one). It starts once the start file exists,
// so that two runs overlap however long each takes to start.
//   zt6_library_writer <library file> <tag> <changes> <seed> <pause in ms> <start file>
#include <iostream>
#include <thread>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/OwnEntryChanges.h"

namespace
{
    constexpr int lastAttempts = 200;
    constexpr int startWaitMilliseconds = 30000;
}

int main (int argc, char* argv[])
{
    if (argc != 7)
    {
        std::cerr << "usage: zt6_library_writer <library file> <tag> <changes> <seed> <pause in ms> <start file>\n";
        return 2;
    }

    const juce::File startFile (argv[6]);

    for (int wait = 0; wait < startWaitMilliseconds && ! startFile.exists(); ++wait)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    const juce::File file (argv[1]);
    const int changes = juce::String (argv[3]).getIntValue();
    const int pause = juce::String (argv[5]).getIntValue();
    OwnEntryChanges mine (argv[2], juce::String (argv[4]).getLargeIntValue());
    juce::Random pauses (juce::String (argv[4]).getLargeIntValue());

    DefaultLibrary defaultLibrary (file);
    LibraryFile list;

    if (defaultLibrary.read (list) == LibraryRead::missing)
        defaultLibrary.startFrom (list);

    int failed = 0;

    for (int change = 0; change < changes; ++change)
    {
        if (! mine.makeOne (list))
        {
            std::cerr << "an entry of its own is gone from the list\n";
            return 1;
        }

        if (! defaultLibrary.write (list).ok)
            ++failed;

        if (pause > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (pauses.nextInt (pause + 1)));
    }

    // The last change is written at last, as a page that closes writes it.
    for (int attempt = 0; attempt < lastAttempts && ! defaultLibrary.write (list).ok; ++attempt)
        ++failed;

    for (const auto& name : mine.names)
        std::cout << name << "\n";

    std::cout << "failed " << failed << "\n";
    return 0;
}
