/*
 * Tells from the host application's path whether the host is Logic, judging the path once per
 * process and keeping the answer for every later call.
 */
#include "core/HostClassification.h"

#include <mutex>

bool isLogicHostPath (const juce::String& hostApplicationPath)
{
    for (auto* oldLive : { "Live 6.", "Live 7.", "Live 8." })
        if (hostApplicationPath.containsIgnoreCase (oldLive))
            return false;

    const auto fileName = juce::File::createFileWithoutCheckingPath (hostApplicationPath).getFileName();

    if (fileName.containsIgnoreCase ("Live") || fileName.containsIgnoreCase ("Adobe Premiere"))
        return false;

    // Unlike the exclusions above, this final test is case-sensitive.
    return fileName.contains ("Logic");
}

bool hostIsLogicForThisProcess()
{
    static std::once_flag once;
    static bool isLogic = false;

    std::call_once (once, []
    {
        isLogic = isLogicHostPath (juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName());
    });

    return isLogic;
}
