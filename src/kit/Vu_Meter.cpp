#include "kit/Vu_Meter.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

namespace
{
    constexpr int barHeight = 107;
    constexpr float litPixelsPerLevel = 107.0f / 128.0f;
    constexpr int barWidth = 3;
    constexpr int fallStep = 8;
    constexpr int darkBelow = 13;       // a level under this falls to 0 at once
    constexpr int lastLitLevel = 4;     // the timer stops at or below it
    const juce::Colour frameColour (0xff5a5058);
    const juce::Colour unlitOpacity (0x24000000);
}

Vu_Meter::Vu_Meter()
    : meterImage (builtInPicture (BinaryData::meter_bar_png, BinaryData::meter_bar_pngSize))
{
    setOpaque (true);
}

void Vu_Meter::showLevel (int newLevel)
{
    if (level > newLevel)
        return;

    level = newLevel;
    repaint();
    startTimer (fallMilliseconds);
}

void Vu_Meter::timerCallback()
{
    level = level < darkBelow ? 0 : level - fallStep;
    repaint();

    if (level <= lastLitLevel)
        stopTimer();
}

void Vu_Meter::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
    g.setColour (frameColour);
    g.drawRoundedRectangle (0.0f, 0.0f, 5.0f, 109.0f, 2.0f, 1.0f);

    // The bar is lit from the bottom up to the level; the top stays faint.
    const int split = juce::jlimit (0, barHeight, (int) ((float) barHeight - (float) level * litPixelsPerLevel));

    if (split > 0)
    {
        g.setColour (unlitOpacity);
        g.drawImage (meterImage, 1, 1, barWidth, split, 0, 0, barWidth, split);
    }

    if (split < barHeight)
    {
        g.setOpacity (1.0f);
        g.drawImage (meterImage, 1, split + 1, barWidth, barHeight - split, 0, split, barWidth, barHeight - split);
    }
}
