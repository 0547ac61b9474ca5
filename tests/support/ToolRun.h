#pragma once

#include <juce_core/juce_core.h>

// One run of a command-line generator, waited for: its exit code (−1 when it
// could not start or did not end within a minute) and what it printed.
struct ToolRun
{
    explicit ToolRun (const juce::StringArray& commandLine)
    {
        juce::ChildProcess process;

        if (process.start (commandLine))
        {
            output = process.readAllProcessOutput();

            if (process.waitForProcessToFinish (60000))
                exitCode = (int) process.getExitCode();
        }
    }

    int exitCode = -1;
    juce::String output;
};
