/*
 * Tests for ZT5Class::parameterValueText, which turns a display-format code and a raw value into
 * text. Codes below 2000 read value tables. Codes from 2100 to 2901 name objects from a store: a
 * code ending in 00 gives number, blank and name, and one ending in 01 gives the name alone. The
 * tests cover each family reading its own store, empty slots and unloaded stores, values below
 * one, and codes outside the families. They also cover a strip row's own format and reads from
 * another thread while a slot is replaced.
 */
#include <atomic>
#include <cstring>
#include <thread>

#include "FormatCase.h"
#include "core/MidiCntrState.h"
#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "parameters/ParamTypes.h"
#include "support/ScopedTempHome.h"

namespace
{
    // A container with the three factory banks, as the controller loads them.
    class ParameterValueTextTest : public ::testing::Test
    {
    protected:
        // Only these three stores are filled; the song, pattern, table, keymap and arpeggiator
        // stores stay empty, which the empty-store cases rely on.
        ParameterValueTextTest()
        {
            for (const int type : { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain })
                objects.loadFactoryBank (type);
        }

        juce::String textOf (int format, int value) const { return objects.parameterValueText (format, value); }

        // Declared before objects, so the temporary home exists while the container is built.
        ScopedTempHome home;
        ZT5Class objects;
    };

    std::string str (const juce::String& s) { return s.toStdString(); }
}

TEST_F (ParameterValueTextTest, CodesBelowTheObjectNamesUseTheValueTables)
{
    // Codes 1000 and 2000 have no table, so any value gives empty text.
    expectFormatTexts ([this] (int format, int value) { return textOf (format, value); }, {
        { 0, -5, "-5" }, { 107, -64, "L: 64" }, { 308, 151, "5.05" }, { 400, 2, "MULTI" }, { 516, 5, ".05" },
        { 744, 0, "Bank 1" }, { 1000, 3, "" }, { 2000, 3, "" },
    });
}

TEST_F (ParameterValueTextTest, NameCodesGiveNumberAndNameOrNameAlone)
{
    const auto programName = objects.programBank->programName (5);
    const auto chainName = objects.fxChains->bankStore.slotName (3);
    // Names are exactly 20 characters, padded with blanks. The two names must differ so that a
    // code reading the wrong store would fail.
    ASSERT_EQ (programName.length(), 20);
    ASSERT_EQ (chainName.length(), 20);
    ASSERT_NE (programName, chainName);

    EXPECT_EQ (str (textOf (2100, 5)), "5 " + str (programName));
    EXPECT_EQ (str (textOf (2101, 5)), str (programName));
    EXPECT_EQ (str (textOf (2200, 3)), "3 " + str (chainName));
    EXPECT_EQ (str (textOf (2201, 3)), str (chainName));

    // Names keep their trailing blanks.
    EXPECT_EQ (str (textOf (2800, 1)), "1 Piano & Strings     ");
    EXPECT_EQ (str (textOf (2801, 2)), "Stage EP Split      ");
}

// Every store holds a name of its own, so a family that reads another
// family's store shows the wrong name.
TEST_F (ParameterValueTextTest, EachFamilyNamesTheObjectsOfItsOwnStore)
{
    using namespace ObjectTypeCode;
    // Each pair is a name-alone code and the object type whose store that code must read.
    const std::pair<int, int> familyTypes[] =
    {
        { 2101, program }, { 2201, fxChain }, { 2301, song }, { 2401, shiftPattern }, { 2501, velocityPattern },
        { 2601, intonationTable }, { 2701, keymap }, { 2801, setup }, { 2901, arp },
    };

    const auto nameOf = [] (int type) { return "Type " + juce::String (type); };

    // Gives each store a bank image whose slot 2 holds an object named after its own type code.
    for (const auto& [code, type] : familyTypes)
        objects.storeForType (type)->loadBankImage (type, bankImageWith (type, 2, { { 2, namedObject (nameOf (type), 40) } }), 2);

    // Each code must show its own type's name, padded to 20 characters; reading any other store
    // would show another type number.
    for (const auto& [code, type] : familyTypes)
        EXPECT_EQ (str (textOf (code, 2)), str (nameOf (type).paddedRight (' ', 20))) << code;
}

TEST_F (ParameterValueTextTest, EmptySlotsAndEmptyStoresGiveEmptyNames)
{
    // An empty slot has an empty name, so the number form ends in its blank and the name form is
    // empty. Values far past a store, such as 70000, and stores never loaded behave the same.
    expectFormatTexts ([this] (int format, int value) { return textOf (format, value); }, {
        { 2100, 2000, "2000 " }, { 2100, 8191, "8191 " }, { 2100, 70000, "70000 " }, { 2201, 50, "" },
        { 2800, 51, "51 " },
        { 2300, 5, "5 " }, { 2301, 5, "" }, { 2400, 5, "5 " }, { 2401, 5, "" }, { 2500, 5, "5 " },
        { 2501, 5, "" }, { 2600, 5, "5 " }, { 2601, 5, "" }, { 2700, 5, "5 " }, { 2701, 5, "" },
        { 2900, 2, "2 " }, { 2901, 2, "" },
    });
}

TEST_F (ParameterValueTextTest, NameCodesOutsideTheFamiliesAndValuesBelowOne)
{
    // For name codes a value of 0 or below gives NONE. Codes outside the families, up to the
    // largest int, give the number and a blank. Code 2900 with value 1 gives a fixed text instead
    // of a slot name.
    expectFormatTexts ([this] (int format, int value) { return textOf (format, value); }, {
        { 2100, 0, "NONE" }, { 2100, -1, "NONE" }, { 2201, 0, "NONE" }, { 2050, 0, "NONE" }, { 2050, 7, "7 " },
        { 2001, 3, "3 " }, { 2103, 5, "5 " }, { 2199, 5, "5 " }, { 2902, 5, "5 " }, { 3000, 5, "5 " },
        { std::numeric_limits<int>::max(), 5, "5 " }, { 2900, 1, "Edited Arp" }, { 2900, 0, "NONE" },
    });

    // Only the arpeggiator code with the number shows the edited arpeggiator.
    EXPECT_EQ (str (textOf (2901, 1)), "");
}

TEST (ParameterValueTextOnRows, ProgramNumberRowNamesTheProgramOfTheWholeStore)
{
    ScopedTempHome home;
    MidiCntrState controller;

    const auto numberRow = ParamRowNumber::strip (2, ParamRowNumber::programNumber);
    // 3 × 128 + 44 = 428, the number the text must begin with.
    const auto bank = 3, number = 44, program = bank * 128 + number;
    const auto name = controller.objects.programBank->programName (program);
    ASSERT_EQ (name.length(), 20);

    EXPECT_EQ (str (controller.objects.parameterValueText (controller.paramFormat[numberRow], program)),
               "428 " + str (name));

    // Bank 0, number 0 is no program.
    EXPECT_EQ (str (controller.objects.parameterValueText (controller.paramFormat[numberRow], 0)), "NONE");

    // The row's start value is 1, and its format names setup 1.
    const auto multiRow = ParamRowNumber::rfuMulti;
    EXPECT_EQ (str (controller.objects.parameterValueText (controller.paramFormat[multiRow], controller.paramValue[multiRow])),
               "1 Piano & Strings     ");
}

// The host asks for texts on its own threads while a transfer replaces slots
// on the message thread: every text must be one whole name or the other.
TEST_F (ParameterValueTextTest, NamesReadWhileTheSlotIsReplacedAreWhole)
{
    constexpr int slot = 5;
    // The object's first 20 bytes are its name; the size check keeps the memset below inside the
    // copy.
    const auto original = objects.programBank->bankStore.copySlot (slot);
    ASSERT_GT (original.getSize(), 20u);

    const auto renamed = [&original] (char letter)
    {
        auto object = original;
        std::memset (object.getData(), letter, 20);
        return object;
    };
    const juce::MemoryBlock objectA = renamed ('A'), objectB = renamed ('B');
    const auto expectedA = "5 " + std::string (20, 'A'), expectedB = "5 " + std::string (20, 'B');

    // The slot already holds A, so the first read sees one whole name.
    objects.programBank->bankStore.replaceSlot (slot, objectA, nullptr, 0);

    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 }, reads { 0 };

    // Counts every text that is neither whole name, which would mean a read overlapped a
    // replacement.
    std::thread host ([&]
    {
        while (! done.load())
        {
            const auto text = str (objects.parameterValueText (2100, slot));

            if (text != expectedA && text != expectedB)
                torn.fetch_add (1);

            reads.fetch_add (1);
        }
    });

    // At least 200 replacements, and more until the reader has made 200 reads, stopping at 100000
    // so a reader that never runs cannot hang the test.
    for (int i = 0; i < 200 || (reads.load() < 200 && i < 100000); ++i)
        objects.programBank->bankStore.replaceSlot (slot, (i % 2) == 0 ? objectB : objectA, nullptr, 0);

    // The reader stops and is joined before the counter is read, so every read it made is counted.
    done.store (true);
    host.join();

    EXPECT_EQ (torn.load(), 0);
}
