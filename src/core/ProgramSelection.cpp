#include "core/BlockCopy.h"
#include "core/MidiCntrState.h"
#include "objects/ProgramObject.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Objects of 20 bytes or less are only a name: there is no program to take.
    constexpr size_t nameOnlyObjectSize = 20;
}

// A program chosen in the plug-in comes after a program the host set on the
// channel that has yet to be taken: the host's gives way.
void MidiCntrState::selectProgram (int program, int channel)
{
    if (program < 1 || ! juce::isPositiveAndBelow (channel, (int) programsToShow.size()))
        return;

    programsToShow[(size_t) channel].store (0);
    takeProgram (program, channel);
}

void MidiCntrState::takeProgram (int program, int channel)
{
    if (program < 1 || ! juce::isPositiveAndBelow (channel, objects.editBuffers.size()))
        return;

    // The channel's program, edit buffer and derived data change as one, under
    // the edit buffer's lock: a program change from the instrument and one from
    // a page may meet here.
    auto& editBuffer = *objects.editBuffers[channel];
    const juce::ScopedLock guard (editBuffer.editLock);

    // The channel plays it already. A host may have set its program rows
    // since: the choice shows the program there again.
    if (program == channelProgram[channel])
    {
        showProgramRows (channel, program);
        return;
    }

    if (channel < channelProgram.size())
        channelProgram.set (channel, program);
    else
        channelProgram.add (program);

    if (auto object = objects.programBank->bankStore.copySlot (program); object.getSize() > nameOnlyObjectSize)
        editBuffer.image = std::move (object);

    showProgramInStrip (channel, program);
    applyChannelProgramParameters (channel);
    editBuffer.sendChangeMessage();
}

// Only marked, whatever the thread: on the host's audio thread a message
// posted would lock the message queue, write to its socket and allocate, and
// even asking the framework whether this is the message thread takes a lock.
// The processor's timer looks at the marks.
void MidiCntrState::showProgramSoon (int program, int channel)
{
    if (program < 1 || ! juce::isPositiveAndBelow (channel, (int) programsToShow.size()))
        return;

    programsToShow[(size_t) channel].store (program);
}

void MidiCntrState::showProgramsWaiting()
{
    for (int channel = 0; channel < (int) programsToShow.size(); ++channel)
    {
        auto& waiting = programsToShow[(size_t) channel];

        if (waiting.load (std::memory_order_relaxed) == 0)
            continue;

        if (const int program = waiting.exchange (0); program != 0)
        {
            takeProgram (program, channel);

            // The editor hears of the program only once the channel holds it:
            // its strip then shows the program's own name, chains and levels.
            postParameterChanged (ParamRowNumber::strip (channel, ParamRowNumber::program), program);
        }
    }
}

void MidiCntrState::selectProgramOnEveryChannel (int program)
{
    selectProgram (program, 0);

    const auto& first = *objects.editBuffers[0];
    const juce::ScopedLock firstGuard (first.editLock);

    for (int channel = 1; channel < objects.editBuffers.size(); ++channel)
    {
        auto& editBuffer = *objects.editBuffers[channel];
        const juce::ScopedLock guard (editBuffer.editLock);

        channelProgram.set (channel, channelProgram[0]);
        editBuffer.image = copyOf (first.image);
        showProgramInStrip (channel, program);
        copyChannelProgramParameters (0, channel);
        editBuffer.sendChangeMessage();
    }
}

// The channel's strip rows from the program in its edit buffer. Needs the edit buffer's editLock.
void MidiCntrState::showProgramInStrip (int channel, int program)
{
    const auto bytes = ObjectBytes::of (objects.editBuffers[channel]->image);
    const auto row = [channel] (int control) { return ParamRowNumber::strip (channel, control); };
    using namespace ProgramObject;

    paramValue.set (row (0),  bytes.be16 (insertChain));
    paramValue.set (row (1),  bytes.at (outputSwitches) & 1);
    paramValue.set (row (3),  bytes.be16 (auxOneChain));
    paramValue.set (row (4),  bytes.at (auxOneLevel) & 0x7F);
    paramValue.set (row (5),  bytes.at (auxOneLevel) >> 7);
    paramValue.set (row (6),  bytes.be16 (auxTwoChain));
    paramValue.set (row (7),  bytes.at (auxTwoLevel) & 0x7F);
    paramValue.set (row (8),  bytes.at (auxTwoLevel) >> 7);
    paramValue.set (row (9),  bytes.at (pan));
    paramValue.set (row (10), bytes.signedAt (channelLevel));
    showProgramRows (channel, program);
}

void MidiCntrState::showProgramRows (int channel, int program)
{
    paramValue.set (ParamRowNumber::strip (channel, ParamRowNumber::program), program);
    paramValue.set (ParamRowNumber::strip (channel, ParamRowNumber::programBank), program / 128);
    paramValue.set (ParamRowNumber::strip (channel, ParamRowNumber::programNumber), program % 128);
}
