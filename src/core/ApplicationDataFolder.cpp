#include "core/ApplicationDataFolder.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cstdlib>
 #include <mutex>
 #include <optional>
 #include <string>
 #include <sys/stat.h>

namespace
{
    // What tells whether the user-folders file is still the one that was read.
    struct FileStatus
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};

        static FileStatus of (const std::string& path)
        {
            FileStatus status;
            struct stat info;

            if (::stat (path.c_str(), &info) == 0)
            {
                status.exists = true;
                status.device = info.st_dev;
                status.inode = info.st_ino;
                status.size = info.st_size;
                status.modified = info.st_mtim;
            }

            return status;
        }

        bool operator== (const FileStatus& other) const
        {
            return exists == other.exists && device == other.device && inode == other.inode && size == other.size
                   && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
        }
    };

    // The framework takes the folder from the file's XDG_CONFIG_HOME line only
    // while the folder it names exists, which can change at any time; without
    // such a line the answer is ~/.config whatever the folders hold.
    bool namesConfigFolder (const juce::File& userFolders)
    {
        juce::StringArray lines;
        userFolders.readLines (lines);

        for (auto& line : lines)
            if (line.trimStart().startsWith ("XDG_CONFIG_HOME"))
                return true;

        return false;
    }

    struct KeptAnswer
    {
        std::string home;
        FileStatus userFolders;
        juce::File folder;
    };
}

juce::File applicationDataFolder()
{
    const auto frameworkAnswer = [] { return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory); };
    const char* home = std::getenv ("HOME");

    // Without HOME the framework asks the user database; that is not kept.
    if (home == nullptr)
        return frameworkAnswer();

    static std::mutex lock;
    static std::optional<KeptAnswer> kept;

    const std::string userFoldersPath = std::string (home) + "/.config/user-dirs.dirs";
    const auto status = FileStatus::of (userFoldersPath);
    const std::lock_guard<std::mutex> guard (lock);

    if (kept.has_value() && kept->home == home && kept->userFolders == status)
        return kept->folder;

    kept.reset();
    const auto folder = frameworkAnswer();

    if (! status.exists || ! namesConfigFolder (juce::File (juce::String::fromUTF8 (userFoldersPath.c_str()))))
        kept = KeptAnswer { home, status, folder };

    return folder;
}

#else

juce::File applicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

#endif
