// The rows of the parameter table as the host's indexed parameters.
#include "core/VelmarAudioProcessor.h"
#include "core/HostParameterValue.h"
#include "parameters/ParamTypes.h"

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

const juce::String VelmarAudioProcessor::getParameterName (int index)
{
    if (index < 0 || index >= numParametersCache)
        return {};

    const auto& c = controller;
    const int group = c.paramGroup[index];
    const bool namesItsChannel = group == ParamGroup::channelStrip || group == ParamGroup::midiController;

    return namesItsChannel ? c.getParameterName (index) + " Ch." + juce::String (c.paramChannel[index] + 1)
                           : c.getParameterName (index);
}

const juce::String VelmarAudioProcessor::getParameterText (int index)
{
    if (index < 0 || index >= numParametersCache)
        return {};

    const auto& c = controller;
    const int format = c.paramFormat[index];
    int value = c.paramValue[index];

    // A Program No. row is shown as the whole program: its bank row comes first.
    if (format == ParamFormat::programInBank)
        value += 128 * c.paramValue[index - 1];

    return c.objects.parameterValueText (format, value);
}

// A row outside its range (a Program row at 0, a controller the program leaves
// at -1) reads as the near end: hosts take values within 0..1 only, and the LV2
// wrapper hands a host what it reads here.
float VelmarAudioProcessor::getParameter (int index)
{
    return index < numParametersCache ? hostValueOf (index, controller.paramValue[index]) : 0.0f;
}

// A host's reset to default brings back what a fresh instance shows with the
// factory banks (Level 0 dB, Pan centre, Aux 1 at 32), not the bottom of the
// row's range, and the same in every format and every home: the LV2
// description is written once, at build time. Hosts take defaults within 0..1 only.
float VelmarAudioProcessor::getParameterDefaultValue (int index)
{
    if (index < 0 || index >= numParametersCache)
        return 0.0f;

    return hostValueOf (index, controller.paramFactoryValue[index]);
}

// A host knows a row by its declared default until it hears otherwise. A row
// outside its range (a controller the program leaves at -1) stands at the near
// end for the host, like its default.
void VelmarAudioProcessor::reportRowsOffTheirDefaults()
{
    for (int row = 0; row < numParametersCache; ++row)
        reports.hostHolds (row, getParameterDefaultValue (row));

    // Nobody listens yet while the instance is being built.
    reports.reportChangedRowsWithNextBlock();
}

void VelmarAudioProcessor::setParameter (int index, float newValue)
{
    if (index < 0 || index >= numParametersCache)
        return;

    const auto converted = rowValueOfHostValue (controller.paramMin[index], controller.paramMax[index], newValue);
    if (! converted.has_value())
        return;

    applyHostValue (index, *converted);

    // After the value is applied: a report of the row made meanwhile on
    // another thread then tells the host the value it set, not the one before.
    // A value the row does not take (an FX chain slot) is told back to the
    // host with the next report of changed rows.
    reports.hostHolds (index, hostValueOf (index, *converted));
}

void VelmarAudioProcessor::applyHostValue (int index, int value)
{
    auto& c = controller;
    const int latency = outputLatency();
    const int kind = c.paramKind[index];

    if (kind == ParamKind::programNumber)
    {
        if (! c.programChangeAutomation)
            return;

        // Bank and number make the channel's program, sent and shown as its
        // Program row. It is shown from the message thread: taking a program
        // into the channel's edit buffer is no work for the audio thread.
        c.paramValue.set (index, value);
        const int program = 128 * c.paramValue[index - 1] + value;
        const int programRow = index - (ParamRowNumber::programNumber - ParamRowNumber::program);
        c.sendParameterToInstrument (programRow, program, latency, c.sampleRate);
        c.showProgramSoon (program, c.paramChannel[index]);
        return;
    }

    if (value == c.paramValue[index])
        return;

    switch (kind)
    {
        case ParamKind::program:
        case ParamKind::setupNumber:
        case ParamKind::programBank:
            c.paramValue.set (index, value);
            return;

        case ParamKind::insertFxChain:
        case ParamKind::aux1FxChain:
        case ParamKind::aux2FxChain:
            return;   // the editor applies these to the channel's program

        case ParamKind::multiBankNumber:
        case ParamKind::multiProgramNumber:
        {
            c.paramValue.set (index, value);
            const int bank = c.paramValue[ParamRowNumber::multiBankNo];
            const int setup = 128 * bank + c.paramValue[ParamRowNumber::multiProgNo];
            c.sendParameterToInstrument (ParamRowNumber::rfuMulti, setup, latency, c.sampleRate);
            c.postParameterChanged (ParamRowNumber::rfuMulti, setup);
            return;
        }

        default:
            c.storeParameterValue (index, value);
            c.sendParameterToInstrument (index, value, latency, c.sampleRate);
            c.postParameterChanged (index, value);
            return;
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

void VelmarAudioProcessor::setParameterFromEditor (int row, int value, const juce::Component* changedBy)
{
    // A program chosen holds no row: the host hears of it as the rows it changes.
    if (controller.paramKind[row] != ParamKind::program)
        beginGestureOnce (row);

    applyEditorValue (row, value);

    if (changedBy != nullptr)
        gestures.holdWhilePressed (row, *changedBy);
}

void VelmarAudioProcessor::applyEditorValue (int row, int value)
{
    auto& values = controller.paramValue;

    if (controller.paramKind[row] == ParamKind::program && row < values.size())
    {
        controller.setParameter (row, value, false);
        return;
    }

    controller.applyFxChainSlot (row, value);

    // The setup row is stored first, so that it is only told, not sent.
    if (controller.paramKind[row] == ParamKind::setupNumber)
        values.set (row, value);

    // Applied as the host's automation is, then stored whatever the row's kind
    // took, and told once stored.
    applyHostValue (row, value);
    values.set (row, value);
    reports.rowChanged (row);
}

float VelmarAudioProcessor::normalisedValue (int row, int value) const
{
    const auto min = controller.paramMin[row];
    const auto range = (float) (controller.paramMax[row] - min);
    return range != 0.0f ? (float) (value - min) / range : 0.0f;
}

float VelmarAudioProcessor::hostValueOf (int row, int value) const
{
    return juce::jlimit (0.0f, 1.0f, normalisedValue (row, value));
}

void VelmarAudioProcessor::beginGestureOnce (int row)
{
    gestures.begin (row);
}

void VelmarAudioProcessor::informHost (int row, int value)
{
    applyHostValue (row, value);
    reports.rowChanged (row);
}

void VelmarAudioProcessor::parameterChanged (int kind, int row, int value)
{
    constexpr int hostChangeKind = 96;

    if (kind == hostChangeKind)
    {
        beginGestureOnce (row);
        informHost (row, value);
    }
}

// A channel's Program Bank and Program No. rows are queued with the program
// chosen, once it is shown in them, and applying them sends it to the
// instrument. Rows that show another program by now came with a choice that a
// later one overtook (a host's on its audio thread, another arrangement):
// applied, they would undo it.
bool VelmarAudioProcessor::isProgramRowOfAnEarlierChoice (int row, int queuedValue) const
{
    const int kind = controller.paramKind[row];
    return (kind == ParamKind::programBank || kind == ParamKind::programNumber) && controller.paramValue[row] != queuedValue;
}

void VelmarAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != controller.paramHandler.get())
        return;

    controller.showProgramsWaiting();

    juce::Array<int> rows, values;
    {
        const juce::ScopedLock lock (controller.hostParamLock);
        rows.swapWith (controller.hostParamRows);
        values.swapWith (controller.hostParamValues);
    }

    for (int i = 0; i < rows.size(); ++i)
    {
        const int row = rows[i];

        // A controller row is queued only by the instrument's own moves (a knob
        // turned, a program edited), already stored: the host hears the row's
        // current value within a gesture, and nothing is applied or sent again
        // (a queued value can be older than the stored one while the knob is
        // still turning). The other rows come from choosing a program or a
        // setup, which holds no row.
        if (controller.paramKind[row] == ParamKind::midiController)
        {
            beginGestureOnce (row);
            reports.rowChanged (row);
        }
        else if (isProgramRowOfAnEarlierChoice (row, values[i]))
        {
            reports.rowChanged (row);
        }
        else
        {
            informHost (row, values[i]);
        }
    }

    // What a program chosen anywhere put into the channel's strip and
    // controller rows reaches the host as well.
    reports.reportChangedRows();
}
