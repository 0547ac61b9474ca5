// Linked into the framework's LV2 manifest writer, which loads the plug-in at
// build time: the plug-in reads and writes its folder in HOME, so the build
// gives it a private, empty one. The generated preset list is then the built-in
// bank, whoever builds, and the builder's own files stay untouched.
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
    struct PrivateHome
    {
        PrivateHome()
        {
            char pattern[] = "/tmp/zt6-lv2-helper-XXXXXX";

            if (mkdtemp (pattern) != nullptr)
            {
                folder = pattern;
                setenv ("HOME", pattern, 1);
                unsetenv ("XDG_CONFIG_HOME");
            }
        }

        ~PrivateHome()
        {
            if (! folder.empty())
                std::system (("rm -rf '" + folder + "'").c_str());
        }

        std::string folder;
    };

    const PrivateHome privateHome;
}
