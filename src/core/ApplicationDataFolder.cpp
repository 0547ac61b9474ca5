#include "core/ApplicationDataFolder.h"
#include "core/FileContent.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cstdlib>
 #include <mutex>
 #include <optional>
 #include <string>
 #include <sys/stat.h>

namespace
{
    // What tells whether the user-folders file is still the one that was read.
    // Its number alone would not: a file system gives a freed number to the
    // next new file; nor would its size and date, which a copy can keep. The
    // time of its last change of any kind cannot be set back, and is new for
    // a file moved into place.
    struct FileStatus
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified {};
        timespec changed {};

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
                status.changed = info.st_ctim;
            }

            return status;
        }

        bool operator== (const FileStatus& other) const
        {
            const auto same = [] (const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
            return exists == other.exists && device == other.device && inode == other.inode && size == other.size
                   && same (modified, other.modified) && same (changed, other.changed);
        }
    };

    // The framework takes the folder from the file's XDG_CONFIG_HOME line only
    // while the folder it names exists, which can change at any time; without
    // such a line the answer is ~/.config whatever the folders hold.
    // Read as the plug-in reads every file; one far past any real one's size is not read.
    bool namesConfigFolder (const juce::File& userFolders)
    {
        juce::MemoryBlock content;
        readFileContent (userFolders, content, smallFileRoom);

        for (auto& line : juce::StringArray::fromLines (content.toString()))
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
