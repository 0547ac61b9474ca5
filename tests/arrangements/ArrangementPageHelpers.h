#pragma once

#include <vector>

#include "arrangements/ArrangementPage.h"
#include "support/MouseDriver.h"

// The ids of the page's visible buttons, in the order of its button table.
inline std::vector<int> shownButtons (const ArrangementPage& page)
{
    std::vector<int> shown;
    for (auto* button : page.buttons)
        if (button->isVisible())
            shown.push_back (button->id);
    return shown;
}

// Types into the dialog's field and presses the button of an answer (1201 OK or YES, 1200 NO, 1202 CANCEL).
inline void answerDialog (TextInputCont& dialog, int buttonId, const juce::String& typed)
{
    dialog.textField.setText (typed, false);
    auto& button = buttonId == TextInputCont::ok ? dialog.okButton
                 : buttonId == TextInputCont::no ? dialog.noButton : dialog.cancelButton;
    MouseDriver (button).press (5, 5);
}
