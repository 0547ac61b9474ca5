#include "arrangements/FileHead.h"

bool readFileHead (const juce::File& file, size_t maxBytes, juce::MemoryBlock& head)
{
    if (! file.existsAsFile())
        return false;

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return false;

    head.setSize (maxBytes);
    head.setSize ((size_t) juce::jmax (0, in.read (head.getData(), (int) maxBytes)));
    return true;
}
