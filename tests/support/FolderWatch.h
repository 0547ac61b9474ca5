#pragma once

#include <set>

#include <juce_core/juce_core.h>

// Watches a folder (inotify) while it lives: the names in it that anything
// opened, read, wrote, changed the rights of, moved or removed meanwhile,
// whoever did it. A look at a name (stat) leaves no trace; neither does a
// listing of the folder.
class FolderWatch
{
public:
    explicit FolderWatch (const juce::File& folder);
    ~FolderWatch();

    bool isWatching() const noexcept { return watch >= 0; }

    // The names touched since the watch began, each once.
    std::set<juce::String> namesTouched();

    FolderWatch (const FolderWatch&) = delete;
    FolderWatch& operator= (const FolderWatch&) = delete;

private:
    int queue = -1, watch = -1;
    std::set<juce::String> touched;
};
