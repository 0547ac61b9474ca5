#include "parameters/ValuePopup.h"

#include <memory>

#include "kit/PopupMenuService.h"
#include "objects/ZT5Class.h"

juce::LookAndFeel* makePopupMenuLookAndFeel()
{
    auto* look = new juce::LookAndFeel_V2();
    look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    return look;
}

int ZT5Class::chooseParameterValue (int format, int min, int max) const
{
    // Destroyed after the menu, which refers to it.
    const std::unique_ptr<juce::LookAndFeel> look (makePopupMenuLookAndFeel());
    juce::PopupMenu menu;

    for (juce::int64 v = min; v <= max; ++v)
    {
        const auto text = parameterValueText (format, (int) v);

        if (text != "*/*")
            menu.addItem ((int) v + valueMenuIdOffset, text);
    }

    if (menu.getNumItems() == 0)
        return -valueMenuIdOffset;

    menu.setLookAndFeel (look.get());

    // The editor may close while the menu is open: nothing of the container is
    // touched after this call.
    return PopupMenuService::showMenu (menu) - valueMenuIdOffset;
}
