// Writes the built-in arrangement presets from their readable source.
//   make_presets <arrangements.txt> <output folder>
#include <juce_core/juce_core.h>

#include "arrangements/FxpFile.h"
#include "core/StateChunks.h"
#include "presets/ArrangementTable.h"

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: make_presets <arrangements.txt> <output folder>\n";
        return 2;
    }

    const juce::File source (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    // The result is not checked here; a missing folder shows up as the first failed write below.
    outputFolder.createDirectory();

    std::vector<TableArrangement> arrangements;

    if (! readArrangementTable (source, arrangements))
        return 1;

    for (auto& arrangement : arrangements)
    {
        juce::MemoryBlock content;

        // A ".fxp" key gets the record wrapped in an arrangement state chunk inside an FXP file
        // carrying the record name; any other key gets the raw record.
        if (arrangement.key.endsWith (".fxp"))
        {
            juce::MemoryBlock chunk;
            appendStateChunk (chunk, ArrangementChunk::marker, arrangement.record.getData(), arrangement.record.getSize());
            content = FxpFile::build (arrangement.name, chunk);
        }
        else
        {
            content = arrangement.record;
        }

        // The key is the file name in the output folder; the first failed write stops the run, and
        // files already written stay.
        if (! outputFolder.getChildFile (arrangement.key).replaceWithData (content.getData(), content.getSize()))
        {
            std::cerr << "cannot write " << arrangement.key << "\n";
            return 1;
        }
    }

    return 0;
}
