#pragma once

#include <gtest/gtest.h>

#include "StandardErrorCapture.h"

// Each framework assertion, from the harness's copy of the framework or from a
// hosted bundle's, and each ALSA message in the process's standard error fails
// the test during which it was written. The check runs as the test ends, once
// its fixture, and the plug-in instances with it, are gone.
class LogFailsTheTest final : public ::testing::EmptyTestEventListener
{
public:
    explicit LogFailsTheTest (StandardErrorCapture& capturedLog) : log (capturedLog) {}

    // The lines that would fail a test.
    static std::vector<std::string> faultsIn (const std::vector<std::string>& lines);

private:
    void OnTestStart (const ::testing::TestInfo&) override;
    void OnTestEnd (const ::testing::TestInfo&) override;

    StandardErrorCapture& log;
};
