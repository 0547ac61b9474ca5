/*
 * Passes every built-in picture lookup through one process-wide mutex.
 */
#include "kit/BuiltInPicture.h"

#include <mutex>

juce::Image builtInPicture (const char* data, int size)
{
    static std::mutex lookingUp;
    const std::lock_guard<std::mutex> guard (lookingUp);
    return juce::ImageCache::getFromMemory (data, size);
}
