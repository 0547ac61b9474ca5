// Writes the built-in library image from its readable source.
//   make_library <library.txt> <output file>
#include <juce_core/juce_core.h>

#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "core/StateChunks.h"
#include "presets/ArrangementTable.h"

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: make_library <library.txt> <output file>\n";
        return 2;
    }

    const juce::File source (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    std::vector<TableArrangement> arrangements;

    if (! readArrangementTable (source, arrangements))
        return 1;

    LibraryFile library;

    for (auto& arrangement : arrangements)
    {
        juce::MemoryBlock chunk;
        appendStateChunk (chunk, ArrangementChunk::marker, arrangement.record.getData(), arrangement.record.getSize());
        library.addEntry (arrangement.key, chunk);
    }

    // A file of the build, which no other writer shares: no lock file beside it.
    if (! replaceFileContent (output, library.image()))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
