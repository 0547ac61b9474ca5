/*
 * Turns captured standard-error lines that begin with a JUCE assertion or an ALSA prefix into test
 * failures. Lines found as a test starts are charged to the time before it, and lines found as it
 * ends are charged to the test.
 */
#include "LogFailsTheTest.h"

namespace
{
    // rfind from position 0 matches only at the start, so this is a prefix test.
    bool startsWith (const std::string& line, const char* lead) { return line.rfind (lead, 0) == 0; }
}

std::vector<std::string> LogFailsTheTest::faultsIn (const std::vector<std::string>& lines)
{
    std::vector<std::string> faults;

    for (auto& line : lines)
        if (startsWith (line, "JUCE Assertion failure") || startsWith (line, "ALSA lib"))
            faults.push_back (line);

    return faults;
}

void LogFailsTheTest::OnTestStart (const ::testing::TestInfo&)
{
    // Taking the lines here empties the capture, so the end-of-test check sees only this test's
    // output.
    for (auto& fault : faultsIn (log.takeLines()))
        ADD_FAILURE() << "logged before the test began: " << fault;
}

void LogFailsTheTest::OnTestEnd (const ::testing::TestInfo&)
{
    for (auto& fault : faultsIn (log.takeLines()))
        ADD_FAILURE() << "logged: " << fault;
}
