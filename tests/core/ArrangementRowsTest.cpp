#include <gtest/gtest.h>

#include "core/BuiltInPresets.h"
#include "core/StateChunks.h"
#include "parameters/ParamTypes.h"
#include "support/ProcessorRig.h"

// An arrangement sets the same rows whatever was chosen before it: each row
// its programs do not supply is as a fresh instance has it, never what the
// arrangement before left there. And whatever a record holds, no row is left
// outside its range: a host reads such a row as the end of the range and
// shows a number no control of the plug-in can set.
namespace
{
    constexpr int edm = 0, hipHop = 1, rock = 2, firstEmpty = 3, secondEmpty = 4;

    struct Rows
    {
        juce::Array<int> values;
        juce::StringArray names;
        juce::Array<int> playing;   // what each channel plays
        juce::StringArray outOfRange;
    };

    Rows rowsOf (ProcessorRig& rig)
    {
        auto& controller = rig.controller();
        Rows rows { controller.paramValue.snapshot(), {}, controller.channelProgram, {} };

        for (int row = 0; row < rows.values.size(); ++row)
        {
            rows.names.add (controller.paramNameCode[row]);

            // A controller that a channel's program assigns without a value
            // holds -1, as the program says; the arrangement has no part in it.
            const int value = rows.values[row];
            const bool leftWithoutValue = controller.paramGroup[row] == ParamGroup::midiController && value == -1;

            if (! leftWithoutValue && (value < controller.paramMin[row] || value > controller.paramMax[row]))
                rows.outOfRange.add ("row " + juce::String (row) + " \"" + rig.processor->getParameterName (row)
                                     + "\" at " + juce::String (value));
        }

        return rows;
    }

    // A fresh instance, its bank replaced when one is given, chooses the arrangements in turn.
    Rows rowsAfterChoosing (const std::vector<int>& arrangements, const juce::MemoryBlock& bankChunk = {})
    {
        ProcessorRig rig;

        if (! bankChunk.isEmpty())
            rig.processor->setStateInformation (bankChunk.getData(), (int) bankChunk.getSize());

        for (const int arrangement : arrangements)
            rig.processor->setCurrentProgram (arrangement);

        return rowsOf (rig);
    }

    // The rows that differ, the first few of them shown.
    juce::String differences (const Rows& seen, const Rows& fresh, int& count)
    {
        juce::StringArray shown;
        count = 0;

        for (int row = 0; row < fresh.values.size(); ++row)
        {
            if (seen.values[row] == fresh.values[row] && seen.names[row] == fresh.names[row])
                continue;

            if (++count <= 6)
                shown.add ("row " + juce::String (row) + ": " + juce::String (seen.values[row]) + " \"" + seen.names[row]
                           + "\" against " + juce::String (fresh.values[row]) + " \"" + fresh.names[row] + "\"");
        }

        for (int channel = 0; channel < fresh.playing.size(); ++channel)
            if (seen.playing[channel] != fresh.playing[channel] && ++count <= 6)
                shown.add ("channel " + juce::String (channel + 1) + " plays " + juce::String (seen.playing[channel])
                           + " against " + juce::String (fresh.playing[channel]));

        return shown.joinIntoString ("; ");
    }

    struct Order
    {
        juce::String name;
        std::vector<int> before;
        int arrangement;
    };

    // Every arrangement of the default bank that applies differently, and a
    // second empty one, after each of them, and one after two others.
    std::vector<Order> ordersOfTheDefaultBank()
    {
        const std::pair<int, const char*> arrangements[] =
        {
            { edm, "EDM" }, { hipHop, "Hip Hop" }, { rock, "Rock" }, { firstEmpty, "the first empty one" },
            { secondEmpty, "the second empty one" },
        };

        std::vector<Order> orders;
        for (auto [arrangement, name] : arrangements)
            for (auto [before, beforeName] : arrangements)
                orders.push_back ({ juce::String (name) + " after " + beforeName, { before }, arrangement });

        orders.push_back ({ "Rock after EDM and Hip Hop", { edm, hipHop }, rock });
        orders.push_back ({ "EDM after Rock and the first empty one", { rock, firstEmpty }, edm });
        return orders;
    }

    void expectEveryOrderAppliesAsInAFreshInstance (const std::vector<Order>& orders, const juce::MemoryBlock& bankChunk = {})
    {
        std::map<int, Rows> fresh;
        for (auto& order : orders)
            if (fresh.count (order.arrangement) == 0)
                fresh[order.arrangement] = rowsAfterChoosing ({ order.arrangement }, bankChunk);

        for (auto& [arrangement, rows] : fresh)
        {
            ASSERT_EQ (rows.values.size(), ParamRowNumber::rowCount);
            EXPECT_TRUE (rows.outOfRange.isEmpty())
                << "arrangement " << arrangement << " in a fresh instance: " << rows.outOfRange.joinIntoString ("; ");
        }

        for (auto& order : orders)
        {
            auto chosen = order.before;
            chosen.push_back (order.arrangement);
            const auto seen = rowsAfterChoosing (chosen, bankChunk);

            int count = 0;
            const auto shown = differences (seen, fresh[order.arrangement], count);
            EXPECT_EQ (count, 0) << order.name << ": " << shown;
            EXPECT_TRUE (seen.outOfRange.isEmpty()) << order.name << ": " << seen.outOfRange.joinIntoString ("; ");
        }
    }
}

TEST (ArrangementRowsTest, EveryRowIsWhatAFreshInstanceShowsForTheArrangementWhateverWasChosenBefore)
{
    expectEveryOrderAppliesAsInAFreshInstance (ordersOfTheDefaultBank());
}

// A bank from elsewhere (a project, a bank file) may hold in a record what no
// row can take: a program 0 or past the last, no playing mode or one the
// instrument has not, an FX chain 0 or past the last, a switch neither off
// nor on. The record stays as it is; applied, it leaves every row within its
// range, whatever was chosen before it.
TEST (ArrangementRowsTest, ARecordHoldingValuesNoRowTakesStillAppliesAlikeAndWithinRange)
{
    constexpr int odd = 5, oddAgain = 6;

    struct Field { int offset, width, value; };
    const Field fieldsOutOfRange[][9] =
    {
        { { 24, 2, 0 }, { 26, 2, 8192 }, { 56, 2, 0 }, { 58, 1, 7 }, { 59, 2, 0 }, { 61, 1, 2 }, { 63, 2, 0x7F00 }, { 65, 1, 255 }, { 28, 2, 0xFFFF } },
        { { 24, 2, 0xFFFF }, { 26, 2, 0 }, { 56, 2, 128 }, { 58, 1, 3 }, { 59, 2, 2049 }, { 61, 1, 255 }, { 63, 2, 0 }, { 65, 1, 2 }, { 28, 2, 8192 } },
    };

    auto bank = defaultArrangementBank();
    auto* bytes = static_cast<juce::uint8*> (bank.getData());
    for (auto [record, fields] : { std::pair { odd, fieldsOutOfRange[0] }, std::pair { oddAgain, fieldsOutOfRange[1] } })
        for (int f = 0; f < 9; ++f)
        {
            auto* at = bytes + record * ArrangementRecord::size + fields[f].offset;
            if (fields[f].width == 2)
                *at++ = (juce::uint8) (fields[f].value >> 8);
            *at = (juce::uint8) (fields[f].value & 0xFF);
        }

    juce::MemoryBlock chunk;
    appendStateChunk (chunk, BankChunk::marker, bank.getData(), bank.getSize());

    std::vector<Order> orders;
    for (const int arrangement : { odd, oddAgain })
        for (auto [before, name] : { std::pair { edm, "EDM" }, std::pair { rock, "Rock" }, std::pair { firstEmpty, "an empty one" },
                                     std::pair { odd, "the first odd one" }, std::pair { oddAgain, "the second odd one" } })
            orders.push_back ({ juce::String (arrangement == odd ? "the first" : "the second") + " odd one after " + name,
                                { before }, arrangement });

    expectEveryOrderAppliesAsInAFreshInstance (orders, chunk);
}
