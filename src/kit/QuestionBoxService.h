#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ReplaceableService.h"

// Where a question that holds the program until it is answered is put: a box
// over every window, with two answers. The first leaves things as they are,
// and Escape gives it; the second goes on with what the user did. Return
// gives the button that has the keyboard, or, where none has, the first
// answer unless the question makes the second its default. The standard
// service shows the kit's question box and waits in its modal loop; tests
// answer in its place. Message thread only.
class QuestionBoxService : public ReplaceableService<QuestionBoxService>
{
public:
    struct Question
    {
        juce::String title, text;
        juce::String stayAnswer, goOnAnswer;
        bool returnGoesOn = false;
    };

    virtual ~QuestionBoxService() = default;

    // True where the user gave the second answer. A box closed otherwise
    // (the program asked to end meanwhile) gives the first.
    virtual bool goesOn (const Question& question) = 0;

    static QuestionBoxService& standard();
};
