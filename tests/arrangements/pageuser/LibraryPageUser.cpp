// A user's library page in an instance of its own, as a process run as that
// user with a display connection of its own: opens the page on the library,
// makes a few changes to its own entries through the page's buttons and
// dialogs, and closes it, round after round, as the user of a Standalone
// does. A write held off is tried again between two changes, as the page's
// timer would. Prints the names of its entries that are to stay, one a line,
// then what the pages told, each after "told: ", then "waiting files left <n>": how
// many of its pages left their changes waiting in the user's own folder as
// they went.
//   zt6_library_page_user <library file> <tag> <rounds> <most changes a page> <seed> <home>
// The home holds the user's display authority (.Xauthority), if any.
#include <cstdlib>
#include <iostream>

#include "arrangements/LibClass.h"
#include "arrangements/WaitingFile.h"
#include "core/VelmarAudioProcessor.h"
#include "support/MouseDriver.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    class PageUser
    {
    public:
        PageUser (VelmarAudioProcessor& p, juce::File libraryFile, juce::String ownTag, juce::int64 seed)
            : processor (p), library (std::move (libraryFile)), tag (std::move (ownTag)), random (seed)
        {
        }

        void round (int mostChanges)
        {
            page = std::make_unique<LibClass> (processor, library);
            page->setBounds (0, 0, 900, 528);
            noteTold();

            for (int change = mostChanges > 0 ? 1 + random.nextInt (mostChanges) : 0; --change >= 0;)
            {
                if (page->isTimerRunning())
                {
                    page->timerCallback();
                    noteTold();
                }

                makeOne();
                noteTold();
            }

            page.reset();
            countWaitingFilesLeft();
        }

        juce::StringArray mine, told;
        int waitingFilesLeft = 0;

    private:
        // Adds an entry, or deletes or renames one of its own the page shows.
        void makeOne()
        {
            const auto shown = rowNames();
            juce::StringArray mineShown;

            for (const auto& name : mine)
                if (shown.contains (name))
                    mineShown.add (name);

            const int pick = random.nextInt (10);

            if (pick < 6 || mineShown.isEmpty())
            {
                mine.add (tag + "-" + juce::String (++added));
                command (LibClass::addCurrent, mine[mine.size() - 1]);
                return;
            }

            const auto name = mineShown[random.nextInt (mineShown.size())];
            pickRow (shown.indexOf (name));

            if (pick < 8)
            {
                command (LibClass::remove);
                mine.removeString (name);
            }
            else
            {
                command (LibClass::rename, name + "r");
                mine.set (mine.indexOf (name), name + "r");
            }
        }

        // A button pressed, its dialog answered OK with the text typed.
        void command (int id, const juce::String& typed = {})
        {
            page->libButClicked (page->button (id), id);
            page->dialog->textField.setText (typed, false);
            page->dialog->answer (TextInputCont::ok);
        }

        juce::StringArray rowNames() const
        {
            juce::StringArray names;
            auto& list = *page->list;

            for (int row = 0; row < list.rowCount; ++row)
                names.add (list.rowName (list.rowIndex[row]));

            return names;
        }

        // Scrolled to, where it lies below the rows in view, and pressed.
        void pickRow (int row)
        {
            auto& list = *page->list;
            list.showFromRow (row);
            MouseDriver (list).click (100, (row - list.topRow) * list.rowHeight + 10);
            list.dispatchPendingMessages();
        }

        // Whether the page that went left its changes waiting in the user's
        // own folder: the next page takes them up.
        void countWaitingFilesLeft()
        {
            const auto usersFolder = library.getParentDirectory();

            for (const auto& file : usersFolder.findChildFiles (juce::File::findFiles, false, "*"))
                waitingFilesLeft += WaitingFile::isNameOfOne (library.getFileName(), file.getFileName()) ? 1 : 0;
        }

        void noteTold()
        {
            if (page->dialog == nullptr || ! page->dialog->isVisible())
                return;

            told.add (page->dialog->promptLabel.getText());
            page->dialog->answer (TextInputCont::ok);
        }

        VelmarAudioProcessor& processor;
        const juce::File library;
        const juce::String tag;
        juce::Random random;
        std::unique_ptr<LibClass> page;
        int added = 0;
    };
}

int main (int argc, char* argv[])
{
    if (argc != 7)
    {
        std::cerr << "usage: zt6_library_page_user <library file> <tag> <rounds> <most changes a page> <seed> <home>\n";
        return 2;
    }

    ::setenv ("HOME", argv[6], 1);
    ::unsetenv ("XAUTHORITY");

    juce::ScopedJuceInitialiser_GUI framework;
    SimulatedMidiSystem machineWithoutDevices;
    const MidiDeviceSystem::Replacement useMachineWithoutDevices { machineWithoutDevices };

    auto processor = std::make_unique<VelmarAudioProcessor>();
    PageUser user (*processor, juce::File (argv[1]), argv[2], juce::String (argv[5]).getLargeIntValue());

    for (int round = juce::String (argv[3]).getIntValue(); --round >= 0;)
        user.round (juce::String (argv[4]).getIntValue());

    processor.reset();

    for (const auto& name : user.mine)
        std::cout << name << "\n";

    for (const auto& text : user.told)
        std::cout << "told: " << text << "\n";

    std::cout << "waiting files left " << user.waitingFilesLeft << "\n";

    return 0;
}
