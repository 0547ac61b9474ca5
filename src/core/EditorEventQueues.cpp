#include "core/MidiCntrState.h"

juce::int64 MidiCntrState::parameterEchoWord (int row, int value) noexcept
{
    constexpr juce::int64 parameterEchoCode = 1;
    return (parameterEchoCode << 48) | ((juce::int64) (row & 0xFFFF) << 32) | (juce::int64) (value & 0xFFFF);
}

void MidiCntrState::postGuiEvent (int word)
{
    {
        const juce::ScopedLock lock (editorQueueLock);
        guiEvents.push (word);
    }

    notifyListeners();
}

void MidiCntrState::postParameterChanged (int row, int value)
{
    {
        const juce::ScopedLock lock (editorQueueLock);
        paramEvents.push (parameterEchoWord (row, value));
    }

    notifyListeners();
}

void MidiCntrState::notifyListeners()
{
    const juce::ScopedLock lock (midiLock);

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->stateChanged();
}
