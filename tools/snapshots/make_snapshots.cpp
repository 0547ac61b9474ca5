// Renders the editor's controls and views into one PNG per sheet, for review:
//
//     zt6_snapshots <output folder> [sheet name ...]
//
// Run it under Xvfb. Without names every sheet is written. The plug-in instance
// it draws with lives in a fresh HOME and sees no MIDI devices, so the user's
// folder and ports are never touched.

#include <juce_gui_basics/juce_gui_basics.h>

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "support/BareXServer.h"
#include "support/ScopedTempHome.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        return stream.openedOk() && png.writeImageToStream (image, stream);
    }

    int run (const juce::File& folder, const juce::StringArray& wanted)
    {
        ScopedTempHome home;
        SimulatedMidiSystem noDevices;
        MidiDeviceSystem::Replacement useNoDevices { noDevices };
        VelmarAudioProcessor processor;

        int written = 0;

        for (const auto& entry : registeredSheets())
        {
            if (! wanted.isEmpty() && ! wanted.contains (entry.name))
                continue;

            SnapshotSheet sheet (processor);
            entry.paint (sheet);
            const auto file = folder.getChildFile (entry.name + ".png");

            if (! writePng (sheet.render(), file))
            {
                std::cerr << "cannot write " << file.getFullPathName() << std::endl;
                return 1;
            }

            std::cout << file.getFullPathName() << std::endl;
            ++written;
        }

        if (written < wanted.size())
        {
            std::cerr << "unknown sheet name among: " << wanted.joinIntoString (" ") << std::endl;
            return 2;
        }

        return 0;
    }
}

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: zt6_snapshots <output folder> [sheet name ...]" << std::endl;
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << std::endl;
        return 1;
    }

    juce::StringArray wanted;

    for (int i = 2; i < argc; ++i)
        wanted.add (argv[i]);

    // Views whose panels need the window on the screen (a modal panel) show it there.
    const WindowManagerAtoms windowManagerAtoms;
    juce::ScopedJuceInitialiser_GUI framework;
    return run (folder, wanted);
}
