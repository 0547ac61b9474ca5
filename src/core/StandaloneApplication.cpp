// The Standalone's application: the framework's own, but for what closing its
// window does. The window's close (its close button, or the desktop's) asks
// first where library changes are in no file (StandaloneClosing); a quit the
// system asks for, a signal's among them (StandaloneEnding), ends the
// program as the framework's does, without asking. Linked into the
// Standalone alone, which calls juce_CreateApplication.
#include <juce_audio_utils/juce_audio_utils.h>

#if JucePlugin_Build_Standalone

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "core/StandaloneClosing.h"

namespace
{
    class StandaloneWindow final : public juce::StandaloneFilterWindow
    {
    public:
        using StandaloneFilterWindow::StandaloneFilterWindow;

        // The window stays where the user keeps it open; the question may
        // also have been closed by a quit under way, which ends the program.
        void closeButtonPressed() override
        {
            if (StandaloneClosing::mayEnd())
                StandaloneFilterWindow::closeButtonPressed();
        }
    };

    class StandaloneApplication final : public juce::JUCEApplication
    {
    public:
        // The window's settings (audio device, position) where the framework's
        // own application keeps them: ~/.config/Brennick ZT6.settings on Linux.
        StandaloneApplication()
        {
            juce::PropertiesFile::Options options;
            options.applicationName = getApplicationName();
            options.filenameSuffix = ".settings";
            options.osxLibrarySubFolder = "Application Support";
           #if JUCE_LINUX || JUCE_BSD
            options.folderName = "~/.config";
           #endif
            settings.setStorageParameters (options);
        }

        const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
        const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}

        void initialise (const juce::String&) override
        {
            window = std::make_unique<StandaloneWindow> (getApplicationName(),
                                                         juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                                         settings.getUserSettings(), false);
            window->setVisible (true);
        }

        void shutdown() override
        {
            window = nullptr;
            settings.saveIfNeeded();
        }

        // The plug-in's state is kept, and whatever modal box holds the
        // window is dismissed first (this one's question too), then the
        // program quits.
        void systemRequestedQuit() override
        {
            if (window != nullptr)
                window->pluginHolder->savePluginState();

            if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            {
                juce::Timer::callAfterDelay (modalBoxesGoMilliseconds, []
                {
                    if (auto* application = juce::JUCEApplicationBase::getInstance())
                        application->systemRequestedQuit();
                });

                return;
            }

            quit();
        }

    private:
        static constexpr int modalBoxesGoMilliseconds = 100;

        juce::ApplicationProperties settings;
        std::unique_ptr<StandaloneWindow> window;
    };
}

juce::JUCEApplicationBase* juce_CreateApplication();

juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new StandaloneApplication();
}

#endif
