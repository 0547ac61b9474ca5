#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/InstanceFolder.h"
#include "objects/FIFO_Class.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjMasterClass.h"
#include "objects/ObjMultiClass.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjProgramEditClass.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectStores.h"
#include "parameters/ParDes.h"

// The container of the instrument's objects, held in place by the controller
// for the life of a plug-in instance and never shown: a store for each object
// type but FX presets, the 16 program edit buffers (index = MIDI channel 0..15),
// the setup in edit, the master blocks and the transfer mailbox.
class ZT5Class : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int channelCount = 16;

    // Builds every store empty; no bank is loaded here.
    ZT5Class();
    ~ZT5Class() override;

    // Fills the program, setup or FX chain store from its bank data file in the
    // plug-in's folder `folder`, or
    // from the factory image when the file is missing or empty. Any other type
    // does nothing. A file that stands there but cannot be read is remembered:
    // it is never replaced by data that did not come from it.
    void loadFactoryBank (int type, const InstanceFolder& folder = InstanceFolder());

    // Fills the program, setup or FX chain store with the factory image built
    // into the plug-in, whatever the plug-in's folder holds. Any other type does nothing.
    void loadBuiltInBank (int type);

    // Writes each of the program, setup and FX chain images whole to its data
    // file when the image changed since the file was read or written, or the
    // file is missing (a store with an empty image leaves an empty file). A file
    // that cannot be written keeps its old content and the next one is still
    // written. A file that could not be read is left as it is while its store
    // got no object, and backed up before the store is written.
    void saveBankDataFiles (const InstanceFolder& folder);

    // The store of an object type; null for FX presets and unknown codes, whose
    // objects have nowhere to go.
    BankStore* storeForType (int type);
    const BankStore* storeForType (int type) const;

    // The display text of a raw value by its display-format code; codes from
    // 2001 on name the objects of the stores. Safe on any thread: each name is
    // read under its store's guard.
    juce::String parameterValueText (int format, int value) const;

    // Shows the menu of every value min..max with its text (item ids value +
    // 1000) and returns the value chosen; -1000 when the menu is closed without
    // a choice, or not shown at all because it has no item. Blocks in the menu's
    // loop; the container may be gone when it returns, and is not touched then.
    // Message thread only.
    int chooseParameterValue (int format, int min, int max) const;

    // The control label section of program slot `slot` (its head and labels,
    // read by their own counts; bytes past the bank image read as 0), or empty
    // when the slot holds no program.
    void programBytes (int slot, juce::MemoryBlock& out) const;

    std::unique_ptr<FIFO_Class> fifo;
    juce::OwnedArray<ObjProgramEditClass> editBuffers;
    std::unique_ptr<ObjProgramBankClass> programBank;
    int currentSetup = 1;
    std::unique_ptr<ObjSetupBankClass> setupBank;
    std::unique_ptr<ObjMultiClass> multi;
    std::unique_ptr<ObjFXChainClass> fxChains;
    std::unique_ptr<ObjMasterClass> master;
    ObjKeyMapClass keyMaps;
    ObjArpClass arps;
    ObjPatIntClass intonations;
    ObjPatShiftClass shiftPatterns;
    ObjPatVelClass velocityPatterns;
    ObjAlgClass algs;
    ObjSampleClass samples;
    ObjSongClass songs;
    ParDes parDes;

private:
    juce::Array<int> typesWithUnreadFile;   // whose bank data file stood there but could not be read whole

    JUCE_DECLARE_NON_COPYABLE (ZT5Class)
};
