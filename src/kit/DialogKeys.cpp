#include "kit/DialogKeys.h"

#include "kit/StsBut.h"

namespace
{
    bool pressIfShown (StsBut* button)
    {
        if (button == nullptr || ! button->isVisible())
            return false;

        button->notifyListeners();
        return true;
    }
}

bool answerDialogKey (const juce::KeyPress& key, StsBut* wayOut, StsBut* byDefault)
{
    if (key == juce::KeyPress::escapeKey)
        return pressIfShown (wayOut);

    if (key == juce::KeyPress::returnKey)
        return pressIfShown (byDefault);

    return false;
}

void takeKeyboardIfShowing (juce::Component& dialog)
{
    dialog.setWantsKeyboardFocus (true);

    if (dialog.isShowing())
        dialog.grabKeyboardFocus();
}
