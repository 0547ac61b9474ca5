/*
 * Supplies the standard question service. It builds a QuestionBox from the question and gives true
 * only for goOn.
 */
#include "kit/QuestionBoxService.h"

#include "kit/QuestionBox.h"

namespace
{
    struct KitQuestionBox final : QuestionBoxService
    {
        bool goesOn (const Question& question) override
        {
            // returnGoesOn picks which answer the box takes as its default.
            QuestionBox box (question.title, question.text, question.stayAnswer, question.goOnAnswer,
                             question.returnGoesOn ? QuestionBox::goOn : QuestionBox::leaveAsIs);
            return box.ask() == QuestionBox::goOn;
        }
    };
}

QuestionBoxService& QuestionBoxService::standard()
{
    static KitQuestionBox box;
    return box;
}
