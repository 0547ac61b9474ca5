#include "arrangements/Plugin_File.h"

#include "arrangements/ProcessorBankFile.h"
#include "core/ArrangementRecord.h"
#include "core/VelmarAudioProcessor.h"

namespace
{
    // A path that names a place: an empty or relative one names none.
    bool namesAFile (const juce::String& path)
    {
        return path.isNotEmpty() && juce::File::isAbsolutePath (path);
    }
}

Plugin_File::Plugin_File (VelmarAudioProcessor& p) : processor (p)
{
    rowCount = ArrangementRecord::recordsInBank;

    for (int entry = 0; entry < rowCount; ++entry)
        rowIndex.add (entry);
}

juce::String Plugin_File::rowName (int entry) const
{
    return processor.controller.plugBank.getName (entry);
}

bool Plugin_File::saveBankFile (const juce::String& path)
{
    if (! namesAFile (path) || ! ProcessorBankFile::save (processor, juce::File (path)))
        return false;

    modified = false;
    return true;
}

bool Plugin_File::loadBankFile (const juce::String& path)
{
    if (! namesAFile (path) || ! ProcessorBankFile::load (processor, juce::File (path)))
        return false;

    modified = false;
    repaint();
    return true;
}
