#pragma once

#include <juce_core/juce_core.h>

// Points HOME at a private folder for the fuzzer's whole run and starts the
// framework's message manager, which the plug-in's components expect.
void prepareFuzzingEnvironment();
