#pragma once

#include <juce_core/juce_core.h>

// One host gets latency handling of its own. The class depends only on the
// host application's path; the decision is made once per process.
bool isLogicHostPath (const juce::String& hostApplicationPath);

bool hostIsLogicForThisProcess();
