#pragma once

#include <gtest/gtest.h>
#include <iostream>
#include <juce_core/juce_core.h>

// Debug builds send the framework's assertions to the current logger
// (JUCE_LOG_ASSERTIONS): each one fails the test that raised it, on
// whichever thread it was raised. Other log lines pass through.
class AssertionsFailTheTest final : public juce::Logger
{
public:
    static constexpr const char* assertionLead = "JUCE Assertion failure";

private:
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith (assertionLead))
            ADD_FAILURE() << message;
        else
            std::cerr << message << std::endl;
    }
};
