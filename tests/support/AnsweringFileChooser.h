#pragma once

#include <functional>
#include <vector>

#include "arrangements/FileChooserService.h"

// Stands in for the platform's file dialog while it lives: records every
// request and answers each with `answer` (an empty File is a cancel). What
// `whileOpen` does happens while the dialog blocks, before it answers, as a
// host closing the window under it would.
class AnsweringFileChooser final : public FileChooserService
{
public:
    juce::File choose (const Request& request) override
    {
        requests.push_back (request);

        if (whileOpen)
            whileOpen();

        return answer;
    }

    bool confirmReplace (const juce::File& existing) override
    {
        replaceQuestions.push_back (existing);
        return replaceAnswer;
    }

    juce::File answer;
    std::vector<Request> requests;

    // The files asked about before being replaced, and the answer given.
    std::vector<juce::File> replaceQuestions;
    bool replaceAnswer = true;
    std::function<void()> whileOpen;

private:
    Replacement inPlace { *this };
};
