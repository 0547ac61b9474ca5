/*
 * Backs the bank page's list with the processor's bank. There is one row per record, each named on
 * demand by the bank, and bank files are loaded and saved through ProcessorBankFile after the path
 * is checked.
 */
#include "arrangements/Plugin_File.h"

#include "arrangements/ProcessorBankFile.h"
#include "core/ArrangementRecord.h"
#include "core/VelmarAudioProcessor.h"

namespace
{
    // A path that names a place: an empty or relative one names none.
    bool namesAFile (const juce::String& path)
    {
        // An empty or relative path is reported as missing, and nothing is read or written.
        return path.isNotEmpty() && juce::File::isAbsolutePath (path);
    }
}

Plugin_File::Plugin_File (VelmarAudioProcessor& p) : processor (p)
{
    // The number of rows never changes, and row r shows entry r.
    rowCount = ArrangementRecord::recordsInBank;

    for (int entry = 0; entry < rowCount; ++entry)
        rowIndex.add (entry);
}

juce::String Plugin_File::rowName (int entry) const
{
    return processor.controller.plugBank.getName (entry);
}

FileWritten Plugin_File::saveBankFile (const juce::String& path)
{
    if (! namesAFile (path))
        return { FileProblem::missing };

    const auto saved = ProcessorBankFile::save (processor, juce::File (path));

    if (saved)
        modified = false;

    return saved;
}

FileLoaded Plugin_File::loadBankFile (const juce::String& path)
{
    if (! namesAFile (path))
        return { false, FileProblem::missing };

    const auto loaded = ProcessorBankFile::load (processor, juce::File (path));

    if (loaded)
    {
        modified = false;
        // The list repaints so the loaded names show.
        repaint();
    }

    return loaded;
}
