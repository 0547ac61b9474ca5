/*
 * Checks how MidiCntrState loads its program, setup and FX chain banks from three data files in a
 * temporary home folder and writes them back when it is destroyed. Each test makes a
 * ScopedTempHome and lets controllers live inside a scope so that their destructors run. It then
 * compares the files' bytes with the built-in factory images, or their FileState with a state
 * recorded earlier. The cases cover a first start and a later one, empty, folder, damaged,
 * unreadable and deleted files, and several instances sharing one home, including which files are
 * rewritten and which are left untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/MidiCntrState.h"
#include "core/FileContent.h"
#include "objects/BankDataFiles.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"
#include "objects/FactoryBankFixture.h"
#include "support/FileState.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUnreadableFile.h"
#include "support/TransferRig.h"

namespace
{
    // The order matters: entries 0, 1 and 2 pair with program, setup and FX chain in the tests
    // below, for example in the types array of the first test.
    const char* const dataFiles[] = { "B_ProgramData.dat", "B_SetupData.dat", "B_FX_Chain_Data.dat" };

    // Dereferences the result of bankOf without a check, so the type must be one that has a bank.
    juce::MemoryBlock factoryImage (int type)
    {
        const auto& bank = *BankDataFiles::bankOf (type);
        return { bank.factoryImage, (size_t) bank.factoryImageSize };
    }

    // The bool result of loadFileAsData is not checked, so callers compare whatever bytes the
    // block holds afterwards.
    juce::MemoryBlock fileContent (const juce::File& file)
    {
        juce::MemoryBlock content;
        file.loadFileAsData (content);
        return content;
    }

    struct StoreCounts { size_t programs, setups, fxChains; };

    // Counts filled slots with filledSlots, so the numbers are how many slots hold objects, not
    // the highest slot number.
    StoreCounts countsOf (MidiCntrState& controller)
    {
        return { filledSlots (controller.objects.programBank->bankStore).size(),
                 filledSlots (controller.objects.setupBank->bankStore).size(),
                 filledSlots (controller.objects.fxChains->bankStore).size() };
    }

    // The three files as an earlier run left them, dated well in the past so
    // that any rewrite shows in their modification time.
    std::vector<FileState> leaveDatedFiles (const ScopedTempHome& home)
    {
        // A controller made and destroyed at once; its shutdown writes all three files, so they
        // exist before they are dated.
        MidiCntrState { };
        std::vector<FileState> states;

        // datedInThePast records each file's state after its time is moved back, so a later
        // rewrite differs from the recorded modification time.
        for (auto* name : dataFiles)
            states.push_back (datedInThePast (home.pluginFile (name)));

        return states;
    }

    // The program image the file should hold: the one given with slot 4096 replaced.
    juce::MemoryBlock withProgram4096 (const juce::MemoryBlock& image, const juce::MemoryBlock& slot)
    {
        // Builds the expected image through a BankStore rather than by editing bytes, so the
        // result is framed exactly as a store writes it; 8191 as the highest slot keeps slot 4096
        // in range.
        BankStore store;
        store.loadBankImage (ObjectTypeCode::program, image, 8191);
        store.replaceSlot (4096, slot, nullptr, 0);
        return imageOf (store);
    }

    juce::MemoryBlock namedBytes (const juce::String& name, const juce::MemoryBlock& object)
    {
        // Puts the name, padded with spaces to 20 characters, before the object bytes: "Received"
        // becomes 8 characters plus 12 spaces.
        auto slot = bytesOf (name.paddedRight (' ', 20));
        slot.append (object.getData(), object.getSize());
        return slot;
    }

    // The filled-slot counts of the built-in images; tests use them to tell that the built-in
    // banks, not a file, were loaded.
    void expectFactoryCounts (MidiCntrState& controller)
    {
        const auto counts = countsOf (controller);
        EXPECT_EQ (counts.programs, 1141u);
        EXPECT_EQ (counts.setups, 54u);
        EXPECT_EQ (counts.fxChains, 2719u);
    }
}

TEST (BankDataFiles, FirstStartLoadsTheBuiltInBanksAndShutDownWritesThemBack)
{
    ScopedTempHome home;

    {
        // The controller lives in its own block so that its destructor writes the files before
        // they are compared.
        MidiCntrState controller;
        expectFactoryCounts (controller);
    }

    // Same order as dataFiles, so types[i] is the bank written to dataFiles[i].
    const int types[] = { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain };

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (fileContent (home.pluginFile (dataFiles[i])) == factoryImage (types[i])) << dataFiles[i];
}

TEST (BankDataFiles, TheNextStartLoadsTheFilesRatherThanTheBuiltInImages)
{
    ScopedTempHome home;
    // This short-lived controller writes the factory files that the edit below starts from.
    MidiCntrState { };

    // Rename program 7 inside the data file, as another run would have left it.
    BankStore edited;
    // Loads the written file rather than the factory image, so that everything but slot 7 stays as
    // the controller wrote it.
    edited.loadBankImage (ObjectTypeCode::program, fileContent (home.pluginFile (dataFiles[0])), 8191);
    edited.replaceSlot (7, bytesOf (namedObject ("From The File", 1300)), nullptr, 0);
    replaceFileContent (home.pluginFile (dataFiles[0]), imageOf (edited));

    MidiCntrState controller;
    // The name comes back padded to 20 characters, as namedObject padded it; seeing it shows that
    // the file, not the built-in image, was loaded.
    EXPECT_EQ (controller.objects.programBank->programName (7), "From The File       ");
}

TEST (BankDataFiles, AnEmptyFileOrAFolderInItsPlaceGivesTheBuiltInImage)
{
    // Runs once with empty files and once with directories where the files should be.
    for (const bool asFolder : { false, true })
    {
        ScopedTempHome home;

        for (auto* name : dataFiles)
        {
            const auto file = home.pluginFile (name);
            // The plugin folder may not exist yet in a fresh home, so it is created first.
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (asFolder ? file.createDirectory().wasOk() : file.create().wasOk());
        }

        {
            MidiCntrState controller;
            expectFactoryCounts (controller);
        }

        // An empty file is overwritten with the factory image at shutdown; a directory stays a
        // directory.
        if (! asFolder)
            EXPECT_TRUE (fileContent (home.pluginFile (dataFiles[0])) == factoryImage (ObjectTypeCode::program));
        else
            EXPECT_TRUE (home.pluginFile (dataFiles[0]).isDirectory());
    }
}

TEST (BankDataFiles, ADamagedFileIsNotRepairedAndEndsWithTheBytesItHad)
{
    // Finds the byte offset of the text this test takes as setup 20's marker; the cut below keeps
    // 100 bytes past it, and the case expects 19 readable setups.
    const auto setups = factoryImage (ObjectTypeCode::setup);
    const auto* setupBytes = static_cast<const char*> (setups.getData());
    const auto marker20 = juce::String ("Set**Dat*>0020");
    const auto setup20 = std::search (setupBytes, setupBytes + setups.getSize(), marker20.toRawUTF8(),
                                      marker20.toRawUTF8() + marker20.length()) - setupBytes;

    struct Case { const char* damage; juce::MemoryBlock content; size_t readableSetups; };
    const Case cases[] =
    {
        { "not a bank image", bytesOf ("these are not the setups you are looking for"), 0 },
        { "cut inside setup 20", juce::MemoryBlock (setupBytes, (size_t) setup20 + 100), 19 },
    };

    for (auto& c : cases)
    {
        ScopedTempHome home;
        const auto file = home.pluginFile (dataFiles[1]);
        replaceFileContent (file, c.content);

        {
            MidiCntrState controller;
            EXPECT_EQ (filledSlots (controller.objects.setupBank->bankStore).size(), c.readableSetups) << c.damage;
            // Programs keep their factory count, because damage to the setup file touches only the
            // setup bank.
            EXPECT_EQ (countsOf (controller).programs, 1141u);
        }

        // Nothing is written over a damaged file, so it ends with exactly the bytes put there.
        EXPECT_TRUE (fileContent (file) == c.content) << c.damage;
    }
}

TEST (BankDataFiles, AnEmptyStoreLeavesAnEmptyFileAndTheNextStartUsesTheBuiltInImage)
{
    ScopedTempHome home;

    {
        MidiCntrState controller;
        // Releasing the FX chain store empties it, so shutdown writes a zero-byte file.
        controller.objects.fxChains->bankStore.release();
    }

    const auto file = home.pluginFile (dataFiles[2]);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    // On the next start a zero-byte file is treated like the empty files of the test above, and
    // the 2719 built-in chains load again.
    MidiCntrState controller;
    EXPECT_EQ (countsOf (controller).fxChains, 2719u);
}

TEST (BankDataFiles, ReceivedObjectsSurviveTheRestart)
{
    ScopedTempHome home;
    const auto program = bytesOf (namedObject ("Received Program", 1400, 'p'));
    const auto chain = bytesOf (namedObject ("Received Chain", 600, 'f'));

    {
        MidiCntrState controller;
        controller.objects.programBank->bankStore.replaceSlot (1500, program, nullptr, 0);
        controller.objects.fxChains->bankStore.replaceSlot (8192, chain, nullptr, 0);

        // Checked within the same instance first, so that a failure further down points at saving
        // or loading rather than at the store.
        EXPECT_TRUE (controller.objects.fxChains->bankStore.copySlot (8192) == chain);
        EXPECT_EQ (controller.objects.fxChains->bankStore.slotName (8192), "Received Chain      ");
    }

    MidiCntrState controller;
    EXPECT_TRUE (controller.objects.programBank->bankStore.copySlot (1500) == program);
    EXPECT_EQ (controller.objects.programBank->programName (1500), "Received Program    ");
    EXPECT_TRUE (controller.objects.fxChains->bankStore.copySlot (8192) == chain);
    // Each count rises by exactly one, which shows that slots 1500 and 8192 were empty in the
    // built-in images.
    EXPECT_EQ (countsOf (controller).programs, 1142u);
    EXPECT_EQ (countsOf (controller).fxChains, 2720u);
}

TEST (BankDataFiles, ASecondInstanceThatChangesNothingLeavesEveryFileAsItIs)
{
    ScopedTempHome home;
    // The files are written and dated first, so any write by the controller below changes their
    // modification time.
    const auto before = leaveDatedFiles (home);

    {
        MidiCntrState controller;
        expectFactoryCounts (controller);
        // A read such as this one must not make the store count as changed.
        controller.objects.programBank->bankStore.copySlot (1);   // reading changes nothing
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (FileState::of (home.pluginFile (dataFiles[i])) == before[(size_t) i]) << dataFiles[i];
}

TEST (BankDataFiles, AFileDeletedWhileTheInstanceRunsIsWrittenAgainAtItsEnd)
{
    ScopedTempHome home;
    leaveDatedFiles (home);
    const auto setups = home.pluginFile (dataFiles[1]);

    {
        MidiCntrState controller;
        // Deleted after the controller has loaded; its shutdown must notice that the file is gone
        // and write the setups again, although none changed.
        setups.deleteFile();
    }

    EXPECT_TRUE (fileContent (setups) == factoryImage (ObjectTypeCode::setup));
}

TEST (BankDataFiles, AnInstanceThatReceivesAProgramWritesOnlyTheProgramFile)
{
    InstrumentRig rig;
    const auto before = leaveDatedFiles (rig.home);
    const auto object = objectBytes (900, 5);
    // The instrument holds program 4096 under the name "Received", to be sent when it is asked
    // for.
    rig.instrument.holdObject (ObjectTypeCode::program, 4096, "Received", object);

    {
        MidiCntrState controller;
        // ASSERT stops the test here, because the file checks below mean nothing if nothing was
        // received.
        ASSERT_TRUE (receiveObjects (controller, ObjectTypeCode::program, 4096, 4096));
    }

    const auto programs = rig.home.pluginFile (dataFiles[0]);
    // The expected file is the dated program file with only slot 4096 replaced by the named
    // object.
    EXPECT_TRUE (fileContent (programs) == withProgram4096 (before[0].bytes, namedBytes ("Received", object)));
    EXPECT_NE (programs.getLastModificationTime(), before[0].modified);

    // The setup and FX chain files keep their dated state, so they were not rewritten.
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE (FileState::of (rig.home.pluginFile (dataFiles[i])) == before[(size_t) i]) << dataFiles[i];
}

TEST (BankDataFiles, AnUnchangedInstanceDeletedLastDoesNotUndoWhatAnotherReceived)
{
    InstrumentRig rig;
    const auto before = leaveDatedFiles (rig.home);
    const auto object = objectBytes (1200, 9);
    rig.instrument.holdObject (ObjectTypeCode::program, 4096, "Kept", object);

    // Both instances load the same files; the unchanged one ends last and must not write its older
    // program bank over the one the receiving instance saved.
    auto unchanged = std::make_unique<MidiCntrState>();
    auto receiving = std::make_unique<MidiCntrState>();   // the instrument now answers this one
    ASSERT_TRUE (receiveObjects (*receiving, ObjectTypeCode::program, 4096, 4096));

    // The order matters: the receiving instance writes its file first, then the unchanged one
    // ends.
    receiving.reset();
    unchanged.reset();

    EXPECT_TRUE (fileContent (rig.home.pluginFile (dataFiles[0]))
                 == withProgram4096 (before[0].bytes, namedBytes ("Kept", object)));

    // A fresh instance reads the file and sees the kept program, padded to 20 characters.
    MidiCntrState next;
    EXPECT_EQ (next.objects.programBank->programName (4096), "Kept                ");
}

// A data file that stands there but that the instance cannot read (here: no
// right to read it, root included) is never replaced by the built-in image:
// left as it is while no object arrives, backed up before the store that got
// one is written.
TEST (BankDataFiles, AFileThatCannotBeReadIsNeverReplacedByDataThatDidNotComeFromIt)
{
    const auto received = bytesOf (namedObject ("Received Program", 1400, 'p'));

    // One pass with no object arriving and one pass in which slot 1500 receives a program.
    for (const bool objectArrives : { false, true })
    {
        ScopedTempHome home;
        MidiCntrState { };
        const auto file = home.pluginFile (dataFiles[0]);
        // Gives the file a program of its own at slot 4096, so its content differs from the
        // built-in image and a backup can be told apart from a factory write.
        const auto usersOwn = withProgram4096 (fileContent (file), namedBytes ("Users Own", objectBytes (900, 5)));
        ASSERT_TRUE (replaceFileContent (file, usersOwn));
        // Dated and recorded after the edit, so that any later write shows.
        const auto before = datedInThePast (file);

        {
            ScopedUnreadableFile unreadable (file);
            SKIP_UNLESS_UNREADABLE (unreadable);

            MidiCntrState controller;
            // The built-in programs load because the file cannot be read.
            EXPECT_EQ (countsOf (controller).programs, 1141u) << "the built-in programs stand in";

            if (objectArrives)
                controller.objects.programBank->bankStore.replaceSlot (1500, received, nullptr, 0);
        }

        const auto backup = home.pluginFile ("B_ProgramData backup.dat");

        // Without an object, both the file's bytes and its date stay as recorded, and no backup
        // appears.
        if (! objectArrives)
        {
            EXPECT_TRUE (FileState::of (file) == before) << "left as it was";
            EXPECT_FALSE (backup.exists());
            continue;
        }

        // The backup holds the user's file whole, slot 4096 included.
        EXPECT_TRUE (fileContent (backup) == usersOwn) << "backed up whole";
        MidiCntrState next;
        // Outside the block the file can be read again, and the next instance finds the received
        // program in it.
        EXPECT_TRUE (next.objects.programBank->bankStore.copySlot (1500) == received);
    }
}
