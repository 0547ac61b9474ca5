// A user's library page in a program of its own that dies at a chosen moment,
// killed (SIGKILL) as by a crash, the system or the user: right before the
// nth change of a name in a folder (a rename, a link or a removal) that it
// makes from the page's opening on; where it makes fewer, once the page
// opened and added the entries named, each through ADD CURRENT, with the page
// still open. Prints "opened" once the page opened and "added" once it added
// them, each on a line of its own, before it dies.
//   zt6_killed_library_page <library file> <name change to die before, 0 for none> [<entry name>...]
#include <csignal>
#include <iostream>

#include "arrangements/LibClass.h"
#include "core/VelmarAudioProcessor.h"
#include "support/FileCallPause.h"
#include "support/SimulatedMidiSystem.h"

int main (int argc, char* argv[])
{
    if (argc < 3)
    {
        std::cerr << "usage: zt6_killed_library_page <library file> <name change to die before, 0 for none> [<entry name>...]\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    SimulatedMidiSystem machineWithoutDevices;
    const MidiDeviceSystem::Replacement useMachineWithoutDevices { machineWithoutDevices };
    VelmarAudioProcessor processor;

    const int dieBefore = juce::String (argv[2]).getIntValue();
    int nameChanges = 0;
    const FileCallPause::BeforeNameChange killed ([&]
    {
        if (++nameChanges == dieBefore)
            ::raise (SIGKILL);
    });

    LibClass page (processor, juce::File (argv[1]));
    std::cout << "opened" << std::endl;

    for (int i = 3; i < argc; ++i)
    {
        page.libButClicked (page.button (LibClass::addCurrent), LibClass::addCurrent);
        page.dialog->textField.setText (argv[i], false);
        page.dialog->answer (TextInputCont::ok);
    }

    std::cout << "added" << std::endl;
    ::raise (SIGKILL);
    return 1;
}
