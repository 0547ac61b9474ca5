#pragma once

#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/LCD_Comp.h"
#include "kit/RenameCnt.h"
#include "kit/StsBut.h"
#include "kit/StsGrid.h"

class BankStore;
class MidiCntrState;
class ProgBar;

// The write dialog: the user picks a destination number among the user slots,
// renames the object and (for programs) picks its categories, then WRITE stores
// the instrument's program or setup in edit under that number and name and
// fetches it back into the bank (submode 20), or sends the program of that
// slot to the channel as three object dumps (submode 21). It reports to its
// owner by queueing a word and sending a change message: 26 once its fetch has
// stored the object (type = mode, value = the number), 13 on CANCEL and on
// the OK that takes away the message of a write that stored nothing.
// Message thread only.
class WriteSnd : public juce::Component,
                 public juce::ChangeListener,
                 public stsbutListener,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    enum Mode { programMode = 11, setupMode = 114 };
    enum Submode { writeByName = 20, writeProgramData = 21 };
    enum ButtonId { writeId = 1111, cancelId = 1113, renameId = 502, mainCategoryId = 503, subCategoryId = 505 };
    enum Report { cancelled = 13, written = 26 };

    static constexpr int displayTop = 120;
    static constexpr int backdropWidth = 320, backdropHeight = 150;
    static constexpr int nameWriteDelayMs = 200;
    static constexpr int firstUserSlot = 4096, lastUserSlot = 8191;

    // Only programs and setups are written.
    static bool writesObjectsOf (int mode) noexcept { return mode == programMode || mode == setupMode; }

    // The sub-categories of a program category offered by the menu, first to
    // last (sub-category 1, 2, ...); none for most categories.
    static juce::StringArray subCategoryNames (int category);

    // The first user slot (4096 .. 8191) that holds no object; 4096 when all do.
    static int firstFreeDestination (const BankStore& store);

    // The dialog for a program (starting from program slot objectId) or for
    // the setup in edit, with every part built at its home place.
    WriteSnd (MidiCntrState* controller, int mode, int channel, int objectId);
    ~WriteSnd() override;

    // Places the parts for a dialog of this width (x, 0, width, 768), centred
    // beside each other.
    void placeFor (int x, int width);

    // Proposes the first free user slot: selected in the list, shown on the display.
    void proposeDestination();

    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* source, int id) override;

    // Escape answers as CANCEL, Return as WRITE (not while a fetch is under
    // way); the message of a write that stored nothing takes either as its OK.
    // While the rename box is open they answer it first, as its Cancel and OK.
    // A button that has the keyboard takes its own Return.
    // Tab goes round the dialog's own list, boxes and buttons.
    bool keyPressed (const juce::KeyPress&) override;

    // The pause after a name write is over: the written object is fetched back.
    void timerCallback() override;

    MidiCntrState* const controller;
    const int mode;
    const int channel;
    int submode = writeByName;
    juce::OwnedArray<StsBut> buttons;
    juce::Array<juce::uint64> eventQueue;
    std::unique_ptr<LCD_Comp> display;
    std::unique_ptr<StsGrid> grid;
    std::unique_ptr<ProgBar> progressPanel;
    std::unique_ptr<RenamePanel> renamePanel;
    bool renameOpen = false;

private:
    BankStore& store() const;
    void buildButtons();
    void showContentsOf (int slot);
    void takeListWords();
    void takeDisplayPress();
    void write();
    void sendProgramData (int number);
    void showProgressPanel();
    void takeFetchEnd();
    void showFailureOk();
    void openRename();
    void closeRename (bool takeText);
    void chooseMainCategory();
    void chooseSubCategory();
    void report (int code, int type, int value);

    int displayPressesSeen = 0;
    bool fetchUnderWay = false;
    int fetchedNumber = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteSnd)
};
