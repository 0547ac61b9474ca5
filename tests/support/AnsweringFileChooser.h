#pragma once

#include <vector>

#include "arrangements/FileChooserService.h"

// Stands in for the platform's file dialog while it lives: records every
// request and answers each with `answer` (an empty File is a cancel).
class AnsweringFileChooser final : public FileChooserService
{
public:
    juce::File choose (const Request& request) override
    {
        requests.push_back (request);
        return answer;
    }

    juce::File answer;
    std::vector<Request> requests;

private:
    Replacement inPlace { *this };
};
