// The rows of the parameter table as the host's indexed parameters.
#include "core/VelmarAudioProcessor.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

int VelmarAudioProcessor::getNumParameters()
{
    numParametersCache = controller.paramValue.size();
    return numParametersCache;
}

// LV2 names each parameter by an IRI made from its ID, and an IRI cannot start
// with a digit: plain row numbers would collapse into a few shared names.
juce::String VelmarAudioProcessor::getParameterID (int index)
{
    return "p" + juce::String (index);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

float VelmarAudioProcessor::normalisedValue (int row, int value) const
{
    const auto min = controller.paramMin[row];
    const auto range = (float) (controller.paramMax[row] - min);
    return range != 0.0f ? (float) (value - min) / range : 0.0f;
}

void VelmarAudioProcessor::beginGestureOnce (int row)
{
    {
        const juce::ScopedLock lock (gestureLock);

        if (row < 0 || gestureBegun[row] == 1)
            return;

        gestureRows.add (row);

        if (row < gestureBegun.size())
            gestureBegun.set (row, 1);
        else
            gestureBegun.add (1);
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    beginParameterChangeGesture (row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void VelmarAudioProcessor::informHost (int row, int value)
{
    beginGestureOnce (row);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    setParameterNotifyingHost (row, normalisedValue (row, value));
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}

void VelmarAudioProcessor::parameterChanged (int kind, int row, int value)
{
    constexpr int hostChangeKind = 96;

    if (kind == hostChangeKind)
        informHost (row, value);
}

void VelmarAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != controller.paramHandler.get())
        return;

    juce::Array<int> rows, values;
    {
        const juce::ScopedLock lock (controller.hostParamLock);
        rows.swapWith (controller.hostParamRows);
        values.swapWith (controller.hostParamValues);
    }

    for (int i = 0; i < rows.size(); ++i)
        informHost (rows[i], values[i]);
}
