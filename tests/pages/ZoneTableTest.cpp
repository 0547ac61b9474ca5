/*
 * Checks the zone table page: its sixteen rows of program, low key, high key and key strip
 * controls, what each edit sends to the instrument, and how zones read from the setup in edit fill
 * the rows. The fixture builds the table on a controller of the simulated instrument. A test calls
 * showZones, drives a control with MouseDriver, then calls sent() to take the bytes the instrument
 * received and deliver() to run the controls' queued change messages. Zone edits must leave the
 * setup image and the host queue untouched. The SetupZones tests read zones from built and factory
 * setups, including while MIDI input stores dumps.
 */
#include <gtest/gtest.h>

#include "objects/BankDataFiles.h"
#include "objects/BankImageFixture.h"
#include "objects/FactoryBankFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/SetupFixture.h"
#include "pages/ZonesArray.h"
#include "support/InstrumentInputRig.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"
#include "support/SequenceMessages.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // The addressed sequence of a zone edit: kind 5, part = zone, address a3.
    Messages zoneEdit (int zone, int address, int value)
    {
        // Each value is offset by 8192 and split into a high and a low seven-bit half: 70 becomes
        // 8262, sent as 64 and 70, and 300 becomes 8492, sent as 66 and 44.
        return sequenceOn (0xB0, { 5, zone, 0, 0, address, (value + 8192) >> 7, (value + 8192) & 0x7F });
    }

    // Joins two expected message lists in order, so a test can state that the low key's sequence
    // comes before the high key's.
    Messages operator+ (Messages a, const Messages& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    // The a3 addresses of a zone's program, low key and high key, as the first test shows the
    // controls carrying them.
    constexpr int programAddress = 14, lowKeyAddress = 15, highKeyAddress = 16;

    // A count of -1 takes the number of zones listed; an explicit count may differ from the zones
    // filled, as the tests of zero and twenty zones need.
    SetupZones zonesOf (std::initializer_list<SetupZones::Zone> zones, int count = -1)
    {
        SetupZones setup;
        setup.count = count >= 0 ? count : (int) zones.size();
        int r = 0;

        for (auto& zone : zones)
            setup.zones[(size_t) r++] = zone;

        return setup;
    }

    // The zone table of a controller on the simulated instrument.
    class ZoneTableTest : public ::testing::Test
    {
    protected:
        // The receive log is cleared after the table is placed, so sent() sees only what a test's
        // own actions cause.
        ZoneTableTest()
        {
            table.setBounds (table.homeBounds);
            table.setVisible (true);
            rig.instrument.clearReceived();
        }

        // Takes and clears what the instrument received, so each call returns only messages since
        // the last one; a second call right after gives nothing.
        Messages sent()
        {
            auto bytes = rig.receivedBytes();
            rig.instrument.clearReceived();
            return bytes;
        }

        // Lets the controls' change messages reach the table.
        void deliver()
        {
            for (auto* controls : { &table.lowKeys, &table.highKeys, &table.programAssigns })
                for (auto* c : *controls)
                    c->dispatchPendingMessages();

            for (auto* strip : table.keyStrips)
                strip->dispatchPendingMessages();
        }

        // Zone edits change neither the setup in edit nor a host row.
        void expectNoStoredChange()
        {
            // The lock guards the setup image, which the MIDI input thread can store into;
            // multiBefore was copied when the fixture was built.
            const juce::ScopedLock guard (controller.objects.multi->editLock);
            EXPECT_EQ (controller.objects.multi->image, multiBefore);
            EXPECT_TRUE (rig.queuedForHost().empty());
        }

        // Declaration order matters: controller refers into rig, table is built on controller, and
        // multiBefore copies the image only after the table exists.
        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
        ZonesArray table { &controller };
        juce::MemoryBlock multiBefore = controller.objects.multi->image;
    };

    // Returns true at the first pixel in the area that differs from the background; an empty area
    // gives false.
    bool hasInk (const juce::Image& picture, juce::Rectangle<int> area, juce::Colour background)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (picture.getPixelAt (x, y) != background)
                    return true;

        return false;
    }
}

TEST_F (ZoneTableTest, RowsAreBuiltWithTheirAddressesAndOnlyTheEditingControlsShow)
{
    for (int r = 0; r < 16; ++r)
    {
        // Each tuple is a control with its id, a3 address, format, maximum and bounds; rows step
        // 28 pixels down, and the status sits at x -100, off the table.
        const std::tuple<BrnCont*, int, int, int, int, juce::Rectangle<int>> rows[] =
        {
            { table.programAssigns[r], 93, 14, 2100, 8191, { 25, 28 * r + 9, 140, 22 } },
            { table.lowKeys[r], 17, 15, 777, 127, { 168, 28 * r + 10, 36, 18 } },
            { table.highKeys[r], 18, 16, 777, 127, { 552, 28 * r + 10, 36, 18 } },
            { table.statuses[r], 2, 0, 327, 2, { -100, 28 * r + 9, 80, 18 } },
        };

        for (auto& [c, id, a3, format, max, bounds] : rows)
        {
            EXPECT_EQ (c->id, id);
            EXPECT_EQ (c->kind, 5);
            EXPECT_EQ (c->group, 43);
            EXPECT_EQ (c->channel, 0);
            EXPECT_EQ (c->part, r);
            EXPECT_EQ (std::tuple (c->addressA, c->addressB, c->addressC), std::tuple (0, 0, a3));
            EXPECT_EQ (c->format, format);
            EXPECT_EQ (c->maxValue, max);
            EXPECT_EQ (c->getBounds(), bounds) << r << " " << id;
        }

        EXPECT_EQ (table.keyStrips[r]->getBounds(), juce::Rectangle<int> (206, 28 * r + 11, 341, 14));
        EXPECT_TRUE (table.programAssigns[r]->isVisible() && table.lowKeys[r]->isVisible()
                     && table.highKeys[r]->isVisible() && table.keyStrips[r]->isVisible());
        EXPECT_FALSE (table.statuses[r]->isVisible()) << "the status only holds the zone's status";
        EXPECT_FALSE (table.covers[r]->isVisible());
        EXPECT_EQ (table.statuses[r]->value, 1);
    }

    EXPECT_EQ (table.zoneCount, 1);
}

TEST_F (ZoneTableTest, AKeyStepGoesStraightToTheInstrument)
{
    table.showZones (zonesOf ({ { 2, 1, 0, 127 }, { 2, 1, 0, 127 }, { 2, 1, 47, 60 } }));
    MouseDriver (*table.lowKeys[2]).wheel (1.0f);

    EXPECT_EQ (table.lowKeys[2]->value, 48);
    // These bytes arrive before deliver(), straight from the wheel step: kind 5, zone 2, 0, 0,
    // address 15, then 48 + 8192 split into 0x40 and 0x30.
    EXPECT_EQ (sent(), (Messages { { 0xB0, 0x6E, 0x05 }, { 0xB0, 0x6F, 0x02 }, { 0xB0, 0x70, 0x00 }, { 0xB0, 0x71, 0x00 },
                                   { 0xB0, 0x72, 0x0F }, { 0xB0, 0x76, 0x40 }, { 0xB0, 0x77, 0x30 } }));
    deliver();
    EXPECT_TRUE (table.lowKeys[2]->events.isEmpty()) << "the table empties the queue it does not use";
    EXPECT_EQ (table.keyStrips[2]->lowKey, 48);
    expectNoStoredChange();
}

TEST_F (ZoneTableTest, AKeyPushedPastTheOtherTakesItAlongOnScreenOnly)
{
    table.showZones (zonesOf ({ { 2, 1, 50, 60 } }));

    MouseDriver low (*table.lowKeys[0]);
    low.press (10, 10);
    low.drag (10, 10 - 3 * 20);   // 20 steps up, to 70
    low.release (10, 10 - 3 * 20);
    deliver();

    EXPECT_EQ (table.lowKeys[0]->value, 70);
    // The low key passed the high key at 60, so the high key follows to 70 on screen, yet only the
    // low key's sequence is sent.
    EXPECT_EQ (table.highKeys[0]->value, 70);
    EXPECT_EQ (std::pair (table.keyStrips[0]->lowKey, table.keyStrips[0]->highKey), std::pair (70, 70));
    EXPECT_EQ (sent(), zoneEdit (0, lowKeyAddress, 70)) << "one drag step, one sequence, the low key's only";

    // The mirror: the high key lowered below the low key.
    table.showZones (zonesOf ({ { 2, 1, 50, 60 } }));
    MouseDriver high (*table.highKeys[0]);
    high.press (10, 10);
    high.drag (10, 10 + 3 * 20);   // down to 40
    high.release (10, 10 + 3 * 20);
    deliver();

    EXPECT_EQ (table.highKeys[0]->value, 40);
    EXPECT_EQ (table.lowKeys[0]->value, 40);
    EXPECT_EQ (sent(), zoneEdit (0, highKeyAddress, 40));
    expectNoStoredChange();
}

TEST_F (ZoneTableTest, DraggingTheStripMovesTheRangeAndSendsLowThenHigh)
{
    table.showZones (zonesOf ({ { 2, 1, 36, 60 } }));
    MouseDriver strip (*table.keyStrips[0]);

    strip.press (100, 7);
    strip.drag (127, 7);   // 27 px: ten keys
    strip.release (127, 7);
    deliver();

    EXPECT_EQ (std::pair (table.lowKeys[0]->value, table.highKeys[0]->value), std::pair (46, 70));
    // Both keys move by ten, 36..60 to 46..70, and the low key's sequence goes out first.
    EXPECT_EQ (sent(), zoneEdit (0, lowKeyAddress, 46) + zoneEdit (0, highKeyAddress, 70));
    deliver();
    EXPECT_TRUE (sent().empty()) << "the keys' own reports send nothing more";
    EXPECT_TRUE (table.lowKeys[0]->events.isEmpty() && table.highKeys[0]->events.isEmpty());
    expectNoStoredChange();
}

TEST_F (ZoneTableTest, StripsAtTheEndsOfTheKeyboardStayPut)
{
    struct Case { int low, high, dx; };

    // Moving 100..127 up or 0..20 down would cross an end of the keyboard; the range stays where
    // it is rather than being clipped.
    for (auto c : { Case { 100, 127, 60 }, Case { 0, 20, -60 } })
    {
        table.showZones (zonesOf ({ { 2, 1, c.low, c.high } }));
        MouseDriver strip (*table.keyStrips[0]);
        strip.press (150, 7);
        strip.drag (150 + c.dx, 7);
        strip.release (150 + c.dx, 7);
        deliver();

        EXPECT_EQ (std::pair (table.lowKeys[0]->value, table.highKeys[0]->value), std::pair (c.low, c.high));
        EXPECT_EQ (std::pair (table.keyStrips[0]->lowKey, table.keyStrips[0]->highKey), std::pair (c.low, c.high));
        // Drains this case's messages so the next case starts from an empty log.
        sent();
    }
}

TEST_F (ZoneTableTest, AClickOnTheStripSendsBothKeysAgain)
{
    table.showZones (zonesOf ({ { 2, 1, 0, 127 }, { 2, 1, 36, 60 } }));
    // A click with no movement resends zone 1's low and high keys unchanged.
    MouseDriver (*table.keyStrips[1]).click (50, 7);
    deliver();

    EXPECT_EQ (sent(), zoneEdit (1, lowKeyAddress, 36) + zoneEdit (1, highKeyAddress, 60));
}

TEST_F (ZoneTableTest, AWheelStepOnTheProgramSendsTheNextProgram)
{
    table.showZones (zonesOf ({ { 2, 299, 0, 127 } }));
    // One wheel step takes program 299 to 300, sent at once as a single sequence; the second
    // sent() shows nothing follows.
    MouseDriver (*table.programAssigns[0]).wheel (1.0f);

    EXPECT_EQ (sent(), zoneEdit (0, programAddress, 300));
    EXPECT_EQ (sent().size(), 0u);
    deliver();
    EXPECT_TRUE (table.programAssigns[0]->events.isEmpty());
    expectNoStoredChange();
}

TEST_F (ZoneTableTest, FillingShowsTheZonesInUseAndCoversThoseNotActive)
{
    // Statuses 2, 1, 0 and 3 show as 2, 1, 1 and 2, and the rows showing 1 are the covered ones.
    table.showZones (zonesOf ({ { 2, 12, 0, 59 }, { 1, 13, 60, 127 }, { 0, 14, 30, 40 }, { 3, 15, 1, 2 } }));

    EXPECT_EQ (table.zoneCount, 4);
    EXPECT_TRUE (sent().empty()) << "a fill sends nothing";

    const int expectedStatus[] { 2, 1, 1, 2 };
    const bool covered[] { false, true, true, false };

    for (int r = 0; r < 4; ++r)
    {
        EXPECT_EQ (table.statuses[r]->value, expectedStatus[r]) << r;
        EXPECT_EQ (table.programAssigns[r]->value, 12 + r) << r;
        // A covered row's cover spans the row from x 25; an uncovered one is parked at -10, -10
        // with size 5.
        EXPECT_EQ (table.covers[r]->getBounds(),
                   covered[r] ? juce::Rectangle<int> (25, 28 * r + 8, 564, 26) : juce::Rectangle<int> (-10, -10, 5, 5)) << r;
        EXPECT_EQ (table.covers[r]->isVisible(), covered[r]) << r;
    }

    EXPECT_EQ (std::pair (table.keyStrips[2]->lowKey, table.keyStrips[2]->highKey), std::pair (30, 40));

    // Rows past the zone count hide every editing control and park their covers.
    for (int r = 4; r < 16; ++r)
    {
        EXPECT_FALSE (table.programAssigns[r]->isVisible() || table.lowKeys[r]->isVisible()
                      || table.highKeys[r]->isVisible() || table.keyStrips[r]->isVisible()) << r;
        EXPECT_EQ (table.covers[r]->getBounds(), juce::Rectangle<int> (-10, -10, 5, 5)) << r;
    }

    // A covered row takes no clicks, and its number stays readable.
    for (int r : { 1, 2 })
    {
        for (auto* c : std::initializer_list<juce::Component*> { table.programAssigns[r], table.lowKeys[r], table.highKeys[r],
                                                                 table.keyStrips[r] })
            EXPECT_EQ (table.getComponentAt (c->getBounds().getCentre()), table.covers[r]) << r;

        EXPECT_FALSE (table.covers[r]->getBounds().intersects (ZonesArray::numberBox (r)));
    }

    EXPECT_EQ (table.getComponentAt (table.programAssigns[0]->getBounds().getCentre()), table.programAssigns[0]);
}

TEST_F (ZoneTableTest, ACoverReportsItsPressAsTheTablesChange)
{
    table.showZones (zonesOf ({ { 1, 1, 0, 127 } }));
    juce::ChangeBroadcaster* reported = nullptr;

    struct Listener : juce::ChangeListener
    {
        explicit Listener (juce::ChangeBroadcaster*& r) : reportedBy (r) {}
        void changeListenerCallback (juce::ChangeBroadcaster* source) override { reportedBy = source; }
        juce::ChangeBroadcaster*& reportedBy;
    } listener (reported);

    table.addChangeListener (&listener);
    MouseDriver (*table.covers[0]).click (100, 10);
    // The cover's queued message runs first, then the table's own, after which the listener has
    // seen the table as the source.
    table.covers[0]->dispatchPendingMessages();
    table.dispatchPendingMessages();
    table.removeChangeListener (&listener);

    EXPECT_EQ (reported, &table);
    EXPECT_TRUE (sent().empty());
}

TEST_F (ZoneTableTest, ZoneCountsOutsideTheTableShowNoneOrSixteenRows)
{
    const juce::Colour tableColour (0xff161616);

    // A count of zero hides every row and paints no number in any number box.
    table.showZones (zonesOf ({}, 0));
    auto picture = paintedAlone (table);

    for (int r = 0; r < 16; ++r)
    {
        EXPECT_FALSE (table.programAssigns[r]->isVisible() || table.keyStrips[r]->isVisible()) << r;
        EXPECT_EQ (table.covers[r]->getBounds(), juce::Rectangle<int> (-10, -10, 5, 5)) << r;
        EXPECT_FALSE (hasInk (picture, ZonesArray::numberBox (r), tableColour)) << r;
    }

    auto twenty = zonesOf ({}, 20);

    for (auto& zone : twenty.zones)
        zone = { 2, 1, 0, 127 };

    // Twenty zones exceed the sixteen rows; all sixteen show and are numbered.
    table.showZones (twenty);
    picture = paintedAlone (table);

    for (int r = 0; r < 16; ++r)
    {
        EXPECT_TRUE (table.programAssigns[r]->isVisible() && table.keyStrips[r]->isVisible()) << r;
        EXPECT_TRUE (hasInk (picture, ZonesArray::numberBox (r), tableColour)) << r;
    }
}

//==============================================================================
TEST (SetupZones, TheZonesAreReadFromTheSetupInEdit)
{
    std::vector<TestZone> zones (3);
    zones[0].program = 300;
    zones[1].program = -5;
    zones[2].program = 8000;
    auto setup = setupObject (zones);

    // Program -5, program 8000 and the inverted keys 200 over 10 must read back exactly as stored,
    // with no clamping.
    const int statuses[] { 2, 1, 0 }, lows[] { 0, 36, 200 }, highs[] { 35, 96, 10 };

    for (int i = 0; i < 3; ++i)
    {
        // Bytes 2, 18 and 19 of each zone's block are written straight into the setup image, where
        // zoneOffsets gives each zone's start.
        auto* zone = static_cast<juce::uint8*> (setup.bytes.getData()) + setup.zoneOffsets[(size_t) i];
        zone[2] = (juce::uint8) statuses[i];
        zone[18] = (juce::uint8) lows[i];
        zone[19] = (juce::uint8) highs[i];
    }

    ObjSetupBankClass bank;
    loadObjects (bank.bankStore, ObjectTypeCode::setup, 3, { { 1, setup.bytes } }, 2);
    ObjMultiClass multi;
    // Loading slot 1 into the multi makes it the setup in edit that readSetupZones reads.
    bank.loadSetupIntoMulti (1, multi);

    const auto read = readSetupZones (multi);
    ASSERT_EQ (read.count, 3);

    for (int i = 0; i < 3; ++i)
    {
        const auto& zone = read.zones[(size_t) i];
        EXPECT_EQ (zone.status, statuses[i]) << i;
        EXPECT_EQ (zone.lowKey, lows[i]) << i;
        EXPECT_EQ (zone.highKey, highs[i]) << i;
        EXPECT_EQ (zone.program, zones[(size_t) i].program) << i;
    }

    // The older layout keeps the count at byte 49; a zone never stored reads as zeros.
    {
        // Changed under editLock, the lock that guards the multi elsewhere in these tests; zone
        // 4's reset image is the zone never stored.
        const juce::ScopedLock guard (multi.editLock);
        multi.common->newLayout = false;
        multi.common->image[49] = (char) 5;
        multi.zones[4]->image.reset();
    }

    const auto older = readSetupZones (multi);
    EXPECT_EQ (older.count, 5);
    EXPECT_EQ (older.zones[4].status, 0);
    EXPECT_EQ (older.zones[4].program, 0);
}

// Every built-in setup plays all its zones, each over the key range its
// common block gives it, so the table shows them lit and unlocked.
TEST (SetupZones, FactorySetupsShowActiveZonesOverTheirCommonKeyRanges)
{
    // The factory setup bank is loaded from its built-in image up to its highest slot, then each
    // filled slot goes into a fresh multi and is read.
    const auto& factory = *BankDataFiles::bankOf (ObjectTypeCode::setup);
    ObjSetupBankClass bank;
    bank.bankStore.loadBankImage (ObjectTypeCode::setup,
                                  juce::MemoryBlock (factory.factoryImage, (size_t) factory.factoryImageSize),
                                  factory.highestSlot);
    const auto slots = filledSlots (bank.bankStore);
    ASSERT_FALSE (slots.empty());

    constexpr int active = 2, lowKeyOfZone = 3300, highKeyOfZone = 3400;

    for (const int slot : slots)
    {
        ObjMultiClass multi;
        bank.loadSetupIntoMulti (slot, multi);
        const auto read = readSetupZones (multi);
        ASSERT_EQ (read.count, 4) << slot;

        for (int k = 0; k < read.count; ++k)
        {
            const auto& zone = read.zones[(size_t) k];
            EXPECT_EQ (zone.status, active) << slot << " zone " << k;
            EXPECT_LT (zone.lowKey, zone.highKey) << slot << " zone " << k;
            EXPECT_LE (zone.highKey, 127) << slot << " zone " << k;
            // Each zone's keys must match the common block's parameters lowKeyOfZone + k and
            // highKeyOfZone + k.
            EXPECT_EQ (zone.lowKey, multi.common->getParameter (lowKeyOfZone + k)) << slot << " zone " << k;
            EXPECT_EQ (zone.highKey, multi.common->getParameter (highKeyOfZone + k)) << slot << " zone " << k;
        }
    }
}

// The instrument's edit dumps store into the setup in edit on the MIDI input
// thread while the message thread fills the table from it.
TEST (SetupZones, FillingWhileTheInstrumentStoresZoneDumpsReadsOneSetup)
{
    InstrumentInputRig rig;
    auto& controller = rig.state();
    auto& multi = *controller.objects.multi;
    controller.objects.setupBank->loadSetupIntoMulti (1, multi);   // a factory setup of four zones
    ZonesArray table (&controller);

    // A zeroed 40-byte zone block; only the status and key bytes change between dumps.
    juce::MemoryBlock zone (40, true);
    constexpr int dumps = 200;

    for (int i = 0; i < dumps; ++i)
    {
        zone[2] = (char) (1 + i % 2);
        zone[18] = (char) (i % 60);
        zone[19] = (char) (60 + i % 60);
        // Dump i targets zone i % 4, and the table is filled from the multi after each send while
        // the input thread may still be storing.
        rig.instrument.sendEditDump (11, 0, 2, i % 4, zone);
        table.showZones (readSetupZones (multi));
    }

    // Waits until every dump is stored, so the final fill sees the last dump of each zone.
    rig.waitUntilTaken();
    table.showZones (readSetupZones (multi));

    ASSERT_EQ (table.zoneCount, 4);

    for (int r = 0; r < 4; ++r)
    {
        // The last dump for zone r is 196 + r; for zone 0 that is 196, giving status 1, keys 16
        // and 76, and a cover, since status 1 is the covered case.
        const int last = dumps - 4 + r;
        EXPECT_EQ (table.statuses[r]->value, 1 + last % 2) << r;
        EXPECT_EQ (table.lowKeys[r]->value, last % 60) << r;
        EXPECT_EQ (table.highKeys[r]->value, 60 + last % 60) << r;
        EXPECT_EQ (table.covers[r]->getBounds() == ZonesArray::coverBounds (r), last % 2 == 0) << r;
    }
}
