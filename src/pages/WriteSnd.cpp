#include "pages/WriteSnd.h"

#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "kit/DialogKeys.h"
#include "kit/GridRows.h"
#include "kit/KitFont.h"
#include "kit/SelectorPanel.h"
#include "kit/TextFieldFocus.h"
#include "objects/ObjectSysexPacking.h"
#include "objects/ProgBar.h"
#include "objects/ProgramDumps.h"
#include "pages/ObjectListStyle.h"

namespace
{
    constexpr int dialogHeight = 768;
    constexpr int faceHeight = 20;
    constexpr float fontHeight = 12.0f;

    // Home places, before the dialog moves them into its width: the list under
    // the display, WRITE, CANCEL (and the rest at first) in a column right of
    // it, RENAME and the category buttons left of the list.
    const juce::Rectangle<int> listHome (0, 48 + 48, 274, 612);
    constexpr int columnX = 474, columnBottomY = 354, columnStep = 50, columnWidth = 80, columnHeight = 36;
    const juce::Rectangle<int> renameHome (-136, 118, 76, 36);
    const juce::Rectangle<int> mainCategoryHome (-26, 118, 106, 36);
    const juce::Rectangle<int> subCategoryHome (-26, 158, 106, 36);
    constexpr int idColumnWidth = 50, nameColumnWidth = 180;

    // Placing moves the buttons by the centring offset and 110 down, the display
    // 150 left of that offset, the list 160 right of it and 8 up.
    constexpr int buttonDrop = 110, displayLeft = 150, listRight = 160, listRise = 8, centringMargin = 100;

    // The progress panel under the category buttons, centred on the display.
    constexpr int panelWidth = 300, panelHeight = 50, panelBarHeight = 24, panelBelowDisplay = 220;
    constexpr int renameBelowDisplay = 10;

    // The OK under the message of a write that stored nothing, at the panel's right edge.
    constexpr int okWidth = 80, okHeight = 36, okGap = 4;

    constexpr int frameInset = 50, frameHeight = 690;
    const juce::Colour dimColour (0xcc221e1f);
    const juce::Colour captionColour (0xffaaaaaa);

    constexpr int selectedShown = 14, selectedChosen = 7;
    constexpr int longestEmptySlot = 20, shortestCategorisedObject = 50;
}

WriteSnd::WriteSnd (MidiCntrState* owner, int writtenMode, int requestChannel, int objectId)
    : controller (owner), mode (writtenMode), channel (requestChannel)
{
    buildButtons();

    display = std::make_unique<LCD_Comp> (LcdScreen::small, 212, 103);
    addChildComponent (*display);
    showContentsOf (mode == programMode ? objectId : controller->objects.currentSetup);
    display->setBounds (0, 0, display->width, display->height);
    display->setVisible (true);
    display->addChangeListener (this);

    grid = std::make_unique<StsGrid> (&store());
    styleObjectList (*grid, idColumnWidth, nameColumnWidth);
    grid->homeBounds = listHome;
    grid->setBounds (listHome);
    addAndMakeVisible (*grid);
    grid->addChangeListener (this);

    // The list takes no key and shows no mark of the keyboard: Tab passes it
    // by, and a click on it leaves the keyboard with the dialog, which answers.
    grid->setWantsKeyboardFocus (false);

    controller->objects.fifo->addChangeListener (this);

    grid->channel = channel;
    grid->objectType = mode;
    grid->fill (gridBlock, gridEveryUpperSlot);
}

WriteSnd::~WriteSnd()
{
    stopTimer();

    // A fetch still under way ends here: instrument messages go their usual ways again.
    auto& mailbox = *controller->objects.fifo;
    mailbox.removeChangeListener (this);
    controller->transferMode = false;
    mailbox.checkMode = false;
    mailbox.bytesExpected = 0;

    progressPanel.reset();
    renamePanel.reset();
}

BankStore& WriteSnd::store() const
{
    auto& objects = controller->objects;
    return mode == programMode ? objects.programBank->bankStore : objects.setupBank->bankStore;
}

void WriteSnd::buildButtons()
{
    struct Caption { const char* text; int id; };
    std::vector<Caption> captions { { "WRITE", writeId }, { "CANCEL", cancelId }, { "RENAME", renameId } };

    if (mode == programMode)
        captions.insert (captions.end(), { { "Main  Category", mainCategoryId }, { "Sub  Category", subCategoryId } });

    for (const auto& caption : captions)
    {
        const int row = buttons.size();
        auto* button = buttons.add (new StsBut (caption.text, caption.id, false, faceHeight, fontHeight));
        addChildComponent (button);
        button->place ({ columnX, columnBottomY - columnStep * row, columnWidth, columnHeight });
    }

    buttons[2]->place (renameHome);

    if (mode == programMode)
    {
        buttons[3]->place (mainCategoryHome);
        buttons[4]->place (subCategoryHome);
    }

    for (auto* button : buttons)
    {
        button->noPressedLook = true;
        button->setVisible (true);
        button->addListener (this);
        letTabReach (*button);
    }

    keepTabWithin (*this);
}

void WriteSnd::showContentsOf (int slot)
{
    const auto [category, subCategory] = store().read ([slot] (const BankStore::View& view)
    {
        if (view.length (slot) < shortestCategorisedObject)
            return std::pair (0, 0);

        const auto object = view.objectBytes (slot);
        return std::pair (object.signedAt (view.layout().categoryByte), object.signedAt (view.layout().subCategoryByte));
    });

    display->setContents (slot, category, subCategory, store().slotName (slot), store().programCategory (slot), {}, {});
}

int WriteSnd::firstFreeDestination (const BankStore& store)
{
    return store.read ([] (const BankStore::View& view)
    {
        for (int slot = firstUserSlot; slot <= lastUserSlot; ++slot)
            if (view.length (slot) <= longestEmptySlot)
                return slot;

        return (int) firstUserSlot;
    });
}

void WriteSnd::placeFor (int x, int width)
{
    setBounds (x, 0, width, dialogHeight);

    const int offset = (width - listHome.getWidth() - buttons[0]->layoutBounds.getWidth() - centringMargin) / 2;

    for (auto* button : buttons)
        button->setBounds (button->layoutBounds.translated (offset, buttonDrop));

    display->setBounds (offset - displayLeft, displayTop, display->width, display->height);
    grid->setBounds (listHome.translated (offset + listRight, -listRise));

    const auto shown = display->getBounds();

    if (renamePanel != nullptr)
        renamePanel->box->setTopLeftPosition (shown.getX(), shown.getY() + renameBelowDisplay);

    if (progressPanel != nullptr)
        progressPanel->setTopLeftPosition (shown.getCentreX() - panelWidth / 2, shown.getY() + panelBelowDisplay);
}

void WriteSnd::proposeDestination()
{
    const int destination = firstFreeDestination (store());
    grid->selectId (destination, true);
    display->setNumber (destination);
}

//==============================================================================
void WriteSnd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
        takeListWords();
    else if (source == display.get())
        takeDisplayPress();
    else if (source == controller->objects.fifo.get())
        takeFetchEnd();
}

// The selected row is the destination.
void WriteSnd::takeListWords()
{
    for (const auto word : std::exchange (grid->events, {}))
    {
        const int code = KitEventWord::code (word);

        if (code == selectedShown || code == selectedChosen)
            display->setNumber (KitEventWord::value (word));
    }
}

// Counted by presses: a release that came before the press's message was
// delivered has already overwritten the display's last area.
void WriteSnd::takeDisplayPress()
{
    if (display->pressCount == displayPressesSeen)
        return;

    displayPressesSeen = display->pressCount;

    if (display->pressArea == LcdScreen::infoArea && mode == programMode)
        chooseMainCategory();
    else if (display->pressArea == LcdScreen::nameArea)
        openRename();
}

// The rename box's OK and Cancel carry WRITE's and CANCEL's ids: buttons are
// told apart by which they are.
void WriteSnd::stsbutClicked (StsBut* source, int id)
{
    if (renamePanel != nullptr && (source == renamePanel->okButton || source == renamePanel->cancelButton))
        return closeRename (source == renamePanel->okButton);

    // OK under the message of a write that stored nothing: the dialog goes.
    // The panel presses that button itself, hidden, when its fetch runs past
    // the one ID it asked for: that press is no answer of the user's.
    if (progressPanel != nullptr && source == progressPanel->cancelButton)
    {
        if (source->isVisible())
            report (cancelled, 0, 0);

        return;
    }

    if (! buttons.contains (source))
        return;

    switch (id)
    {
        case writeId:        write(); break;
        case cancelId:       report (cancelled, 0, 0); break;
        case renameId:       openRename(); break;
        case mainCategoryId: chooseMainCategory(); break;
        case subCategoryId:  chooseSubCategory(); break;
        default:             break;
    }
}

bool WriteSnd::keyPressed (const juce::KeyPress& key)
{
    if (tabIntoDialog (*this, key))
        return true;

    // The rename box is answered first, wherever the keyboard rests but on a
    // button, which took its Return already.
    if (renamePanel != nullptr)
    {
        if (key != juce::KeyPress::escapeKey && key != juce::KeyPress::returnKey)
            return false;

        closeRename (key == juce::KeyPress::returnKey);
        return true;
    }

    if (progressPanel != nullptr && progressPanel->cancelButton->isVisible())
    {
        auto* ok = progressPanel->cancelButton;
        return answerDialogKey (key, ok, ok);
    }

    return answerDialogKey (key, buttons[1], fetchUnderWay ? nullptr : buttons[0]);
}

void WriteSnd::report (int code, int type, int value)
{
    eventQueue.add (KitEventWord::make (code, 0, type, 0, value));
    sendChangeMessage();
}

//==============================================================================
void WriteSnd::write()
{
    const int number = display->number;

    if (submode == writeByName)
    {
        if (mode == setupMode)
            controller->sendNameMessage (SysexCommand::setupData, number, 0, display->line1);
        else
            controller->sendNameMessage (SysexCommand::programData, number, channel, display->line1);

        // The instrument stores the object before it is asked for it.
        if (number >= 1)
            startTimer (nameWriteDelayMs);
    }
    else if (submode == writeProgramData && mode == programMode)
    {
        sendProgramData (number);
    }
}

void WriteSnd::sendProgramData (int number)
{
    for (const auto& dump : ProgramDumps::ofSlot (store(), number))
    {
        juce::MemoryBlock payload;
        buildObjectSysex (channel, dump.part, dump.data, dump.mode, payload);
        controller->sendInstrumentSysex (static_cast<const juce::uint8*> (payload.getData()), (int) payload.getSize());
    }
}

void WriteSnd::timerCallback()
{
    stopTimer();
    fetchedNumber = display->number;
    controller->requestObject (mode == setupMode ? SysexCommand::setupData : SysexCommand::programData, fetchedNumber);
    showProgressPanel();
}

void WriteSnd::showProgressPanel()
{
    if (progressPanel == nullptr)
    {
        progressPanel = std::make_unique<ProgBar> (controller, panelWidth, panelHeight);
        addAndMakeVisible (*progressPanel);
        progressPanel->cancelButton->addListener (this);
        placeFor (getX(), getWidth());
    }

    controller->transferMode = true;
    progressPanel->setMode (0, 0, 1);
    progressPanel->setSize (panelWidth, panelHeight);

    // The panel's bar on its top edge and its status line under it.
    progressPanel->barTrack->setBounds (0, 0, panelWidth, panelBarHeight);
    progressPanel->barFill->setBounds (0, 0, 1, panelBarHeight);
    progressPanel->statusLabel->setBounds (0, panelBarHeight + 2, panelWidth, panelBarHeight);
    fetchUnderWay = true;
}

// The fetch is over once the mailbox stops taking replies for it; its end
// status may already be overwritten by a later message. An object that did not
// come (refused, badly answered, or not answered at all) leaves the dialog on
// the panel's status line, out of transfer mode, with OK under the message:
// nothing was written, and the user says when the message has been read.
void WriteSnd::takeFetchEnd()
{
    if (! fetchUnderWay || controller->objects.fifo->checkMode)
        return;

    fetchUnderWay = false;

    if (progressPanel->fetchedObjectStored)
        return report (written, mode, fetchedNumber);

    controller->transferMode = false;
    showFailureOk();
}

void WriteSnd::showFailureOk()
{
    auto& ok = *progressPanel->cancelButton;
    ok.caption = "OK";
    ok.place ({ panelWidth - okWidth, panelHeight + okGap, okWidth, okHeight });
    ok.setVisible (true);
    progressPanel->setSize (panelWidth, panelHeight + okGap + okHeight);
}

//==============================================================================
void WriteSnd::openRename()
{
    if (renameOpen)
        return;

    renamePanel = std::make_unique<RenamePanel> (display->line1);
    const auto shown = display->getBounds();
    renamePanel->box->setTopLeftPosition (shown.getX(), shown.getY() + renameBelowDisplay);
    addAndMakeVisible (*renamePanel->box);
    renamePanel->okButton->addListener (this);
    renamePanel->cancelButton->addListener (this);
    renameOpen = true;

    // Typing replaces the name; Return and Escape answer as OK and Cancel do.
    // The keys come as messages, after which the box may be closed already.
    auto& editor = *renamePanel->editor;
    const auto closeOpenBox = [this] (bool takeText)
    {
        if (renamePanel != nullptr)
            closeRename (takeText);
    };
    editor.onReturnKey = [closeOpenBox] { closeOpenBox (true); };
    editor.onEscapeKey = [closeOpenBox] { closeOpenBox (false); };
    takeKeyboardWithTextSelected (editor);
}

// Called from inside the press of one of the box's buttons: the box leaves the
// dialog now and is deleted once that press is over.
void WriteSnd::closeRename (bool takeText)
{
    if (takeText)
    {
        display->entryActive = false;
        display->entryNumber = 0;
        display->line1 = renamePanel->editor->getText();
        display->repaint();
    }

    renameOpen = false;
    const std::shared_ptr<RenamePanel> closing (std::move (renamePanel));
    closing->box->setVisible (false);
    removeChildComponent (closing->box.get());
    juce::MessageManager::callAsync ([closing] {});
}

//==============================================================================
void WriteSnd::paint (juce::Graphics& g)
{
    const auto list = grid->getBounds();
    juce::Array<const StsBut*> shadowed;
    shadowed.addArray (buttons);

    paintSelectorPanel (g, controller->feelAndLook,
                        { dimColour, { frameInset, frameInset, getWidth() - 2 * frameInset, frameHeight }, list,
                          display->getBounds(), { backdropWidth, backdropHeight } },
                        shadowed);

    g.setColour (captionColour);
    g.setFont (arialFont (13.0f, true));
    g.drawText ("Destination:", list.getX() + 4, list.getY() - 25, 100, 20, juce::Justification::topLeft, true);
}
