/*
 * Paints a button's drop shadow from the button's bounds in its parent. Example: y 10, height 30
 * and faceHeight 20 give faceTop 15, so the shadow starts at 17.
 */
#include "kit/ButtonShadow.h"

#include "kit/StsBut.h"

void paintButtonShadow (juce::Graphics& g, const StsBut& button)
{
    const auto area = button.getBounds();
    const int faceTop = area.getY() + (area.getHeight() - button.faceHeight) / 2;

    g.setColour (juce::Colour (0x6c000000));
    g.fillRoundedRectangle ((float) (area.getX() + 2), (float) (faceTop + 2), (float) area.getWidth(),
                            (float) (button.faceHeight + 3), 3.0f);
}
