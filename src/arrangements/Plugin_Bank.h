#pragma once

#include "arrangements/ArrangementPage.h"
#include "arrangements/FileHead.h"
#include "arrangements/Plugin_File.h"

class PlugBank;

// The PRESET BANK page: the 64 arrangements behind the host programs in a
// list, the selected one previewed, and its commands: load and save the bank
// as a bank file, load and save the selected arrangement as a preset file,
// make it the current host program (APPLY), rename it, and store the live
// channel programs in it under a name (SET CURRENT). Only APPLY makes an
// arrangement current and sends it to the instrument.
class Plugin_Bank : public ArrangementPage
{
public:
    enum Command : int
    {
        rename      = 1203,
        apply       = 1206,
        saveBank    = 1209,
        loadBank    = 1211,
        setCurrent  = 1216,
        savePreset  = 1220,
        loadPreset  = 1222
    };

    explicit Plugin_Bank (VelmarAudioProcessor&);
    ~Plugin_Bank() override;

    // The bank file chooser, then the list loads or saves the picked file.
    void loadBankFrom();
    void saveBankAs();

    static constexpr int previewWidth = 340;

    std::unique_ptr<Plugin_File> list;

protected:
    void runCommand (int id) override;
    void answer (int pendingCommand, int buttonId) override;
    juce::MemoryBlock selectedRecord() const override;
    juce::String selectedTitle() const override;

private:
    static NameRule nameRule();
    juce::String selectedNameAsKept() const;
    void askRename();
    void askSetCurrent();
    void loadPresetIntoSelection();
    void saveSelectionAsPreset();
    void storeLiveArrangement (const juce::String& typedName);

    // A bank or a preset file the user picked could not be loaded: why, or
    // that it holds nothing of its kind.
    void tellNotLoaded (const juce::File& file, const FileLoaded& loaded, const juce::String& kind);

    PlugBank& bank() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
