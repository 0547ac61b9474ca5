#pragma once

#include <vector>

#include "kit/QuestionBoxService.h"

// Answers the question box in the plug-in's place while it lives, and records
// what it asked.
struct AnsweringQuestionBox final : QuestionBoxService
{
    bool goesOn (const Question& question) override
    {
        asked.push_back (question);
        return answerGoesOn;
    }

    std::vector<Question> asked;
    bool answerGoesOn = false;

private:
    Replacement inPlace { *this };
};
