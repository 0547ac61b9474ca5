// The settings list file as the controller reads it.
#include "FuzzSupport.h"
#include "core/SettingsList.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::MemoryInputStream in (data, size, false);
    const auto list = settingsFromFileText (in.readEntireStreamAsString());

    if (list.size() != SettingsIndex::loadedCount)
        abort();

    for (int i = 0; i < list.size() + 2; ++i)
        (void) settingAsNumber (list, i);

    return 0;
}
