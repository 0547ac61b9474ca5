/*
 * Base behaviour of the bank and library pages. assemble adopts the derived page's list, a hidden
 * preview and one button for each table entry. Change messages from the list refresh the buttons
 * and the preview, button presses go to the derived page's runCommand, and answers go to answer.
 * One dialog, made on first use, carries every question and message. rows stays null until
 * assemble, and resized and the change callback do nothing before then.
 */
#include "arrangements/ArrangementPage.h"

#include "arrangements/FileMessages.h"
#include "arrangements/PreviewFilling.h"
#include "core/VelmarAudioProcessor.h"

namespace
{
    const juce::Colour pageColour (0xff373535), barColour (0xff0a0a0a);
    constexpr int barY = 4, barHeight = 2;
    constexpr int buildWidth = 500, buildHeight = 600;
}

ArrangementPage::ArrangementPage (VelmarAudioProcessor& p, std::vector<ButtonPlace> table, int width)
    : processor (p), buttonTable (std::move (table)), previewWidth (width)
{
}

ArrangementPage::~ArrangementPage() = default;

void ArrangementPage::assemble (ArrangementList& list)
{
    // Set before setSize below, whose layout call reads rows, buttons and preview.
    rows = &list;
    addAndMakeVisible (list);
    list.addChangeListener (this);

    preview = std::make_unique<LibPreview>();
    addChildComponent (*preview);

    // Made in table order, so buttons[i] belongs to buttonTable[i] in resized and updateButtons.
    for (const auto& place : buttonTable)
        addChildComponent (buttons.add (new LibBut (place.caption, place.id)));

    for (auto* b : buttons)
        b->addListener (this);

    setSize (buildWidth, buildHeight);
    updateButtons();
}

bool ArrangementPage::listHasRows() const
{
    return rows != nullptr && rows->rowCount > 0;
}

bool ArrangementPage::entrySelected() const
{
    return rows != nullptr && rows->selectedEntry >= 0;
}

bool ArrangementPage::applies (Shown shown) const
{
    // withSelection also asks the derived page whether its selection is shown.
    switch (shown)
    {
        case Shown::withRows:      return listHasRows();
        case Shown::withSelection: return listHasRows() && selectionShown();
        case Shown::always:        break;
    }

    return true;
}

LibBut* ArrangementPage::button (int id) const
{
    for (auto* b : buttons)
        if (b->id == id)
            return b;

    return nullptr;
}

//==============================================================================
void ArrangementPage::paint (juce::Graphics& g)
{
    g.fillAll (pageColour);
    g.setColour (barColour);
    g.fillRect (0, barY, getWidth(), barHeight);
}

void ArrangementPage::resized()
{
    if (rows == nullptr)
        return;

    const int w = getWidth(), h = getHeight();
    // Rounded down to whole rows: a page 600 high gives 580 - 580 % 34 = 578, which is 17 rows of
    // 34. The row area stays narrower than the bounds, leaving room for the strip.
    const int listHeight = (h - 20) - (h - 20) % rows->rowHeight;
    rows->listWidth = listRowsWidth;
    rows->setBounds (listX, listY, listBoundsWidth, juce::jmax (0, listHeight));

    for (size_t i = 0; i < buttonTable.size(); ++i)
    {
        const int y = buttonTable[i].y;
        auto* b = buttons[(int) i];
        // A negative y counts from the bottom: with h 600 and y -80 the button's top is at 520.
        b->setBounds (w - buttonsRightInset, y < 0 ? h + y : y, LibBut::placedWidth, LibBut::placedHeight);
        b->repaint();
    }

    // A question or a message put before the page had its place still covers it.
    if (dialog != nullptr && dialog->isVisible())
        dialog->setBounds (getLocalBounds());

    updateButtons();
}

// The preview waits for the next selection, and goes with the last entry.
void ArrangementPage::updateButtons()
{
    // Every refresh hides the preview, and only showPreview brings it back.
    preview->blank = true;
    preview->setVisible (false);

    for (size_t i = 0; i < buttonTable.size(); ++i)
    {
        auto* b = buttons[(int) i];
        const bool shown = applies (buttonTable[i].shown);

        if (b->isVisible() != shown)
            b->setVisible (shown);
    }
}

void ArrangementPage::showPreview()
{
    // Without rows and a selected entry the preview stays hidden.
    if (! listHasRows() || ! entrySelected())
        return;

    preview->setBounds (rows->getRight() + previewGap, rows->getY(), previewWidth, previewHeight);
    fillPreview (*preview, selectedRecord(), selectedTitle(), *processor.controller.objects.programBank);
    preview->blank = false;

    // setVisible paints a newly shown preview, so only an already visible one needs a repaint.
    if (preview->isVisible())
        preview->repaint();
    else
        preview->setVisible (true);
}

//==============================================================================
void ArrangementPage::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (rows == nullptr || source != rows)
        return;

    // Every word of the list (a selection or a context press) has the same effect.
    rows->events.clear();
    // The preview that updateButtons hides is refilled at once for the current selection.
    updateButtons();
    showPreview();
}

void ArrangementPage::libButClicked (LibBut* pressed, int id)
{
    // Only presses on this page's own buttons run a command.
    if (buttons.contains (pressed))
        runCommand (id);
}

void ArrangementPage::textMessageResult (int pendingCommand, int buttonId)
{
    // Hidden before answer runs, as answer expects.
    dialog->dismiss();
    answer (pendingCommand, buttonId);
}

void ArrangementPage::ask (bool withTextField, const juce::String& prompt, const juce::String& text,
                           const juce::String& cancelCaption, const juce::String& okCaption, const juce::String& noCaption,
                           int pendingCommand)
{
    // The listener is added once, when the dialog is made, and later questions reuse it.
    if (dialog == nullptr)
    {
        dialog = std::make_unique<TextInputCont>();
        addChildComponent (*dialog);
        dialog->addListener (this);
    }

    dialog->askOver (*this, withTextField, prompt, text, cancelCaption, okCaption, noCaption, pendingCommand);
}

void ArrangementPage::tell (const juce::String& message)
{
    // A plain message takes command 0 and shows only an OK button.
    ask (false, message, {}, {}, "OK", {}, 0);
}

void ArrangementPage::tellNotWritten (const juce::File& file, const FileWritten& written)
{
    tell (FileMessages::notWritten (file, written));
}

void ArrangementPage::askName (const juce::String& prompt, const juce::String& text, const NameRule& rule,
                               const juce::String& cancelCaption, const juce::String& okCaption, int pendingCommand)
{
    ask (true, prompt, text, cancelCaption, okCaption, {}, pendingCommand);
    // Set on every question, because the reused dialog would otherwise keep an earlier rule.
    dialog->textField.setInputRestrictions (rule.longest, rule.characters);
}

ArrangementPage::FileChoice ArrangementPage::chooseFile (int mode, FileKind kind, const juce::String& defaultName)
{
    // The chooser blocks. If the page is deleted meanwhile, the SafePointer reads null and the
    // page's members must not be touched.
    juce::Component::SafePointer<ArrangementPage> alive (this);
    FileMan chooser;
    const bool picked = chooser.browse (mode, kind, defaultName);

    if (alive == nullptr)
        return { true, {} };

    // A cancelled choice returns an empty File, which picked() treats as no choice.
    return { false, picked ? chooser.chosenFile : juce::File() };
}
