/*
 * Paints a list page's background pieces from a SelectorPanel, using the look's frame, box and
 * backdrop painters, then the button shadows.
 */
#include "kit/SelectorPanel.h"

#include "kit/ButtonShadow.h"
#include "kit/FeelAndLook.h"
#include "kit/StsBut.h"

void paintSelectorPanel (juce::Graphics& g, FeelAndLook& look, const SelectorPanel& panel,
                         const juce::Array<const StsBut*>& buttons)
{
    g.fillAll (panel.background);

    if (! panel.frame.isEmpty())
        look.paintFrame (g, panel.frame.getX(), panel.frame.getY(), panel.frame.getWidth(), panel.frame.getHeight());

    look.paintBox (g, panel.list.getX(), panel.list.getY(), panel.list.getWidth(), panel.list.getHeight());
    // The backdrop is given both its own size and the display's rectangle, the area it is centred
    // on.
    FeelAndLook::paintBackdrop (g, panel.display.getX(), panel.display.getY(), panel.backdropSize.x,
                                panel.backdropSize.y, panel.display.getWidth(), panel.display.getHeight());

    for (const auto* button : buttons)
        if (button->isVisible())
            paintButtonShadow (g, *button);
}
