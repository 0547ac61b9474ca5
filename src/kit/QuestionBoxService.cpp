#include "kit/QuestionBoxService.h"

namespace
{
    struct FrameworkQuestionBox final : QuestionBoxService
    {
        bool goesOn (const Question& question) override
        {
            enum { stay, goOn };

            juce::AlertWindow box (question.title, question.text, juce::MessageBoxIconType::WarningIcon);
            box.addButton (question.stayAnswer, stay, juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::escapeKey));
            box.addButton (question.goOnAnswer, goOn);
            box.setAlwaysOnTop (true);
            return box.runModalLoop() == goOn;
        }
    };
}

QuestionBoxService& QuestionBoxService::standard()
{
    static FrameworkQuestionBox box;
    return box;
}
