#pragma once

#include "arrangements/ArrangementList.h"
#include "arrangements/FileHead.h"
#include "core/FileContent.h"

class VelmarAudioProcessor;

// The bank page's list of the 64 arrangements behind the host programs. It
// keeps no copy: each row asks the processor's bank for its name, so a rename,
// a stored arrangement or a loaded bank shows at the next paint. It loads and
// saves the whole bank as a bank file.
class Plugin_File : public ArrangementList
{
public:
    explicit Plugin_File (VelmarAudioProcessor& processor);

    juce::String rowName (int entry) const override;

    // Writes the bank as a bank file, beside the old file and moved over it.
    // Only once written is `modified` cleared.
    FileWritten saveBankFile (const juce::String& path);

    // Takes the 64 records of a bank file or a bare bank chunk; the current
    // arrangement, the parameters and the instrument are left alone. A file
    // without a whole bank chunk in reach changes nothing. Only once taken is
    // `modified` cleared.
    FileLoaded loadBankFile (const juce::String& path);

    VelmarAudioProcessor& processor;

    // Nothing sets it: a bank is only ever changed in place, record by record.
    bool modified = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
