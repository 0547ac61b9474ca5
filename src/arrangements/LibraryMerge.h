#pragma once

#include <juce_core/juce_core.h>

// The entries of a library file that someone else changed since this page
// read it (`theirs`), with this page's own changes since then (from `base` to
// `ours`) made once more on top: the entries it removed leave theirs, the ones
// it added follow theirs in its order, and an entry it renamed takes the new
// name where it stands in theirs. A change that theirs made alike (the same
// entry added, or renamed to the same name) is made once. Entries are compared
// byte for byte; equal ones are counted.
juce::OwnedArray<juce::MemoryBlock> mergedLibraryEntries (const juce::OwnedArray<juce::MemoryBlock>& base,
                                                          const juce::OwnedArray<juce::MemoryBlock>& ours,
                                                          const juce::OwnedArray<juce::MemoryBlock>& theirs);

// The entries of `from` that `taken` does not hold, in their order, each entry
// of `taken` matching one equal entry at most.
juce::OwnedArray<juce::MemoryBlock> libraryEntriesWithout (const juce::OwnedArray<juce::MemoryBlock>& from,
                                                           const juce::OwnedArray<juce::MemoryBlock>& taken);
