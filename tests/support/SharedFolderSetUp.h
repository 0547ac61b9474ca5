#pragma once

#include <sys/types.h>

#include <juce_core/juce_core.h>

// What root makes for a test of a shared folder's users: folders, files and
// links given to exactly the user, group and mode a test names, as each user
// would have made them; and what the test then finds in a folder.
namespace SharedFolderSetUp
{
    bool folderOf (const juce::File& folder, uid_t user, gid_t group, mode_t mode);

    // The file, or a link itself (never what it names), given to the user and group.
    bool give (const juce::File& file, uid_t user, gid_t group);

    bool link (const juce::File& named, const juce::File& at, uid_t user, gid_t group);

    // Every name in the folder, hidden ones too, with what each holds and when it was written.
    juce::StringArray stateOf (const juce::File& folder);

    // The plain files in the folder (hidden ones too, links not followed)
    // whose bytes hold the text somewhere.
    juce::StringArray filesHolding (const juce::File& folder, const juce::String& text);
}
