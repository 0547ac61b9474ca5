#pragma once

#include <juce_core/juce_core.h>

// The user's application-data folder, as juce::File::getSpecialLocation names
// it. On Linux the framework reads the desktop's user-folders file
// (~/.config/user-dirs.dirs) at every call, and an instance asks for its files
// a dozen times; here the answer is kept while HOME and that file stay as they
// were, so a call costs one look at the file's status. Any thread.
juce::File applicationDataFolder();
