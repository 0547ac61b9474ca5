#include "core/MidiCntrState.h"
#include "core/PluginThreads.h"

juce::int64 MidiCntrState::parameterEchoWord (int row, int value) noexcept
{
    constexpr juce::int64 parameterEchoCode = 1;
    return (parameterEchoCode << 48) | ((juce::int64) (row & 0xFFFF) << 32) | (juce::int64) (value & 0xFFFF);
}

void MidiCntrState::postGuiEvent (int word)
{
    postGuiEvents (&word, 1);
}

void MidiCntrState::postGuiEvents (const int* words, int count)
{
    if (count <= 0)
        return;

    for (int i = 0; i < count; ++i)
        guiEvents.push (words[i]);

    wakeEditor();
}

void MidiCntrState::postParameterChanged (int row, int value)
{
    paramEvents.push (parameterEchoWord (row, value));
    wakeEditor();
}

void MidiCntrState::takeEditorWords (juce::Array<int>& guiWords, juce::Array<juce::int64>& parameterEchoes)
{
    guiWords.ensureStorageAllocated (guiWords.size() + editorQueueCapacity);
    parameterEchoes.ensureStorageAllocated (parameterEchoes.size() + editorQueueCapacity);

    const juce::ScopedLock lock (editorQueueLock);
    guiEvents.moveAllInto (guiWords);
    paramEvents.moveAllInto (parameterEchoes);
}

// A listener's wake posts a message, which takes the message queue's lock and
// may allocate: the audio thread must not, and the MIDI input thread need not.
// Nor does it ask the framework which thread it is on, which takes a lock.
void MidiCntrState::wakeEditor()
{
    if (PluginThreads::isMessageThread())
        notifyListeners();
    else
        editorWakeMarked.store (true);
}

void MidiCntrState::wakeEditorIfMarked()
{
    if (editorWakeMarked.exchange (false))
        notifyListeners();
}

void MidiCntrState::notifyListeners()
{
    const juce::ScopedLock lock (midiLock);

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->stateChanged();
}
