#include "arrangements/FileHead.h"
#include "core/FileContent.h"

// Through the plug-in's own opening: a pipe or a device the user picked is
// refused at once instead of blocking the message thread, and only what the
// readers can reach is read, however large the file.
FileProblem readFileHead (const juce::File& file, size_t maxBytes, juce::MemoryBlock& head)
{
    head.reset();
    OpenedFile in (file);

    if (! in.isOpen())
        return in.problem();

    head.setSize ((size_t) juce::jmin ((juce::int64) maxBytes, in.size()));
    head.setSize (in.readAt (head.getData(), head.getSize(), 0));
    return FileProblem::none;
}
