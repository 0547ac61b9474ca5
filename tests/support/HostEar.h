#pragma once

#include <map>
#include <juce_audio_processors/juce_audio_processors.h>

// What the host hears of a plug-in's parameters: every change with its
// normalised value, and every gesture begun and ended; and each word that the
// program changed, with the program a host then reads and whether the word
// came on the message thread.
struct HostEar : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.add ({ index, value }); }

    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
    {
        if (! details.programChanged)
            return;

        programsRead.add (processor->getCurrentProgram());
        programWordsOffTheMessageThread += juce::MessageManager::getInstance()->isThisTheMessageThread() ? 0 : 1;
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { gestures.add (index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ends.add (index); }

    // The last value heard of each row that was heard of.
    std::map<int, float> lastHeard() const
    {
        std::map<int, float> last;
        for (auto [row, value] : changes)
            last[row] = value;
        return last;
    }

    juce::Array<std::pair<int, float>> changes;
    juce::Array<int> gestures;
    juce::Array<int> ends;
    juce::Array<int> programsRead;
    int programWordsOffTheMessageThread = 0;
};
