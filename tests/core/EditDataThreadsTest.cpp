/*
 * Checks that a reader holding an object's edit lock never sees a half-stored setup or program
 * while another thread keeps storing them. A shared helper runs a writer thread for a fixed number
 * of writes while the calling thread reads in a loop, then reads once more after the join. The
 * setup case loads two named setups in turn into a multi object and sets or clears zone 15. The
 * program case swaps a channel's program image and rebuilds its derived data under that channel's
 * lock. Each read counts a fault when what it sees matches neither source as a whole.
 */
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "parameters/ParamTypes.h"
#include "objects/BankImageFixture.h"
#include "objects/FxChainFixture.h"
#include "objects/ProgramFixture.h"
#include "objects/SetupFixture.h"
#include "support/ControllerRig.h"

// The MIDI input thread stores into the setup in edit and the edit buffers
// while the message thread reads them: a reader that holds the object's lock
// sees one whole setup or program, never a mix.
namespace
{
    constexpr int writes = 400;

    // Reads up to the first 20 bytes as text and trims trailing whitespace; a shorter block gives
    // only what it holds.
    juce::String nameIn (const juce::MemoryBlock& bytes)
    {
        return juce::String (static_cast<const char*> (bytes.getData()), juce::jmin ((size_t) 20, bytes.getSize())).trimEnd();
    }

    template <typename Write, typename Read>
    void writeWhileReading (Write&& write, Read&& read)
    {
        std::atomic<bool> writing { true };
        std::thread writer ([&]
        {
            for (int i = 0; i < writes; ++i)
                write (i);

            writing = false;
        });

        // The number of reads depends on scheduling, but the read after the join always sees the
        // last write finished.
        while (writing)
            read();

        writer.join();
        read();
    }
}

TEST (EditDataThreads, ReadersSeeOneWholeSetupWhileSetupsAndZonesAreStored)
{
    // Four zones against two, plus a list entry and controllers, make the two setups differ in
    // zone count and content alike.
    std::vector<TestZone> fourZones (4), twoZones (2);
    twoZones[0].secondList.push_back (true);
    twoZones[1].controllers = { 1, 7, 10 };

    const auto alpha = setupObject (fourZones, -1, "Alpha");
    const auto beta = setupObject (twoZones, -1, "Beta");

    ObjSetupBankClass bank;
    loadObjects (bank.bankStore, ObjectTypeCode::setup, 3, { { 1, alpha.bytes }, { 2, beta.bytes } }, 2);
    ObjMultiClass multi;
    // Alpha's dumped zone 1 is stored into zone 15 on every third write and cleared on the other
    // writes.
    const auto dumpedZone = alpha.zone (1);
    int faults = 0;

    writeWhileReading ([&] (int i)
    {
        // Even writes load Alpha and odd writes load Beta. The load and the zone-15 store are
        // separate steps, so a reader may find zone 15 empty or filled under either setup.
        bank.loadSetupIntoMulti (i % 2 == 0 ? 1 : 2, multi);
        multi.zones[15]->setImage (i % 3 == 0 ? dumpedZone : juce::MemoryBlock());
    },
    [&]
    {
        // Every field checked below is read under this one lock, so a fault means a load was seen
        // midway.
        const juce::ScopedLock guard (multi.editLock);
        const auto name = nameIn (multi.image);

        // An empty name, as before any load, is skipped rather than counted.
        if (name.isEmpty())
            return;

        const auto& setup = name == "Alpha" ? alpha : beta;
        // The name picks the reference for the common name, zone 0's size and zone 1's size and
        // list entry. Zone 15 passes when it is empty or holds the dumped zone, whatever setup
        // surrounds it.
        const bool whole = nameIn (multi.common->image) == name
                            && multi.zoneSizes[0] == setup.zoneSizes[0]
                            && multi.zones[1]->image.getSize() == (size_t) setup.zoneSizes[1]
                            && multi.zones[1]->getListParameter (100 * 3) == secondListValue (3, 0)
                            && (multi.zones[15]->image.isEmpty() || multi.zones[15]->getEntryParameter (20) == firstListValue (2, 0));
        faults += whole ? 0 : 1;
    });

    EXPECT_EQ (faults, 0);
}

TEST (EditDataThreads, ReadersSeeOneWholeProgramWhileChannelProgramsAreApplied)
{
    ControllerRig rig;
    auto& controller = *rig.controller;
    auto& buffer = *controller.objects.editBuffers[9];

    TestChain chain;
    chain.effects = { { 4, 8 } };
    chain.labels = { { 91, "Reverb Mix" } };
    // Chain 5000 holds one effect and labels controller 91, which both programs' tables name, so
    // entry 1's name comes from the chain in either case.
    controller.objects.fxChains->bankStore.replaceSlot (5000, fxChainObject (chain), nullptr, 0);

    TestProgram alpha, beta;
    alpha.labels = { { 74, "Alpha Cutoff" } };
    alpha.table = { { 1, 74, 1, 74 }, { 1, 91, 2, 91 }, { 4, 74, 3, 20 }, { 2, 74, 4, 21 } };
    beta.labels = { { 74, "Beta Cutoff" } };
    beta.table = { { 4, 74, 5, 74 }, { 1, 91, 6, 91 }, { 3, 74, 7, 22 }, { 3, 74, 8, 23 }, { 3, 74, 9, 24 } };
    // Alpha has four table rows and Beta has five; the reader tells them apart by that entry
    // count.
    const juce::MemoryBlock images[] = { programObject (alpha), programObject (beta) };

    // Byte 9 of each count block holds channel 9's count.
    const auto countOf = [&controller] (int block) { return (int) static_cast<const juce::uint8*> (controller.programCcCounts[block].getData())[9]; };
    const juce::String rowNames[] = { "Alpha Cutoff", "Beta Cutoff" };
    const auto changeProgram = [&] (int i)
    {
        // A program change holds the lock from the new image to its derived data.
        const juce::ScopedLock guard (buffer.editLock);
        // The image is replaced before the parameters are applied from it, and both happen inside
        // the one lock, so no reader finds a new image with old names or counts.
        buffer.image = images[i % 2];
        controller.applyChannelProgramParameters (9, 5000, 0, 0);
    };

    // One program is applied before reading starts, so the first read already finds a whole Alpha.
    changeProgram (0);
    int faults = 0;

    writeWhileReading (changeProgram,
    [&]
    {
        {
            const juce::ScopedLock guard (buffer.editLock);
            // A count of 4 marks Alpha; any other count is checked against Beta.
            const bool isAlpha = buffer.entryTable->vptCount == 4;
            const bool whole = buffer.nameForEntry (0) == (isAlpha ? "Alpha Cutoff" : "Beta Cutoff")
                                && buffer.nameForEntry (1) == "Reverb Mix"
                                && countOf (0) == (isAlpha ? 2 : 1) && countOf (1) == 1 && countOf (3) == (isAlpha ? 0 : 3)
                                && buffer.image.getSize() == images[isAlpha ? 0 : 1].getSize();
            faults += whole ? 0 : 1;
        }

        // The host reads row names without the channel's lock.
        const auto name = controller.paramNameCode[ParamRowNumber::controller (9, 74)];
        // Without the lock the name may be either program's label or empty; anything else, such as
        // a mixed string, counts as a fault.
        faults += (name == rowNames[0] || name == rowNames[1] || name.isEmpty()) ? 0 : 1;
        // The result is dropped: the call is here only so the host's read path runs while the
        // writer works.
        controller.getParameterName (ParamRowNumber::controller (9, 74));

        const juce::ScopedLock chainGuard (controller.objects.fxChains->parseLock);
        controller.objects.fxChains->parseChain (5000);
        // The parse runs under the chain's own lock and must end at 30 + 350 + 8 + 16 = 404 every
        // time.
        faults += controller.objects.fxChains->labelOffset == 30 + 350 + 8 + 16 ? 0 : 1;
    });

    EXPECT_EQ (faults, 0);
}
