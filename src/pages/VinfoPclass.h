#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/BrnCont.h"
#include "kit/StsBut.h"
#include "pages/vptGrid.h"

class MidiCntrState;

// The page that lists the virtual parameter table of the program in one
// channel's edit buffer: a title, the column headings over the table and the
// EDIT, WRITE and CLOSE buttons. A pick in the table's "Entry Value" or
// "Assigned to:" number column readies the entry editor for that cell; EDIT
// shows it beside the buttons. Each change made there goes into the edit
// buffer's image and to the instrument as a control sequence, and the table
// shows it at once; once another program is on the channel the editor puts
// itself away. WRITE queues code 20 and CLOSE code 13 for the editor
// (type program, the channel, the channel's program), each announced by a
// change message. Message thread only.
class VinfoPclass : public juce::Component,
                    public juce::ChangeListener,
                    public stsbutListener,
                    public juce::ChangeBroadcaster
{
public:
    explicit VinfoPclass (MidiCntrState* controller);
    ~VinfoPclass() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* source, int id) override;

    // Brought to the front over the given bounds, showing the channel's program.
    void showForChannel (int channel, juce::Rectangle<int> bounds);

    // Hidden and moved off-screen; the bounds it had are kept in savedBounds.
    void park();

    struct Heading
    {
        juce::String text;
        juce::Rectangle<int> area;
    };

    // The title and the column headings, placed over the grid's columns.
    juce::Rectangle<int> titleArea() const;
    std::vector<Heading> headings() const;

    enum ButtonId { editId = 968, writeId = 969, closeId = 1111 };
    static constexpr int closeCode = 13;

    // The table's columns that the entry editor changes, and the grid's code for a pick.
    enum EditedColumn { controllerColumn = 4, valueColumn = 5 };
    static constexpr int cellPicked = 6;

    // What the entry editor edits: the table's row and column; none when row < 0.
    struct Cell
    {
        int row = -1, column = 0;
        bool operator== (const Cell& other) const noexcept { return row == other.row && column == other.column; }
    };

    // Where the entry editor stands while it is shown, and its caption left of it.
    static juce::Rectangle<int> editorArea();
    static juce::Rectangle<int> editorCaptionArea();

    MidiCntrState* const controller;
    juce::Array<juce::uint64> eventQueue;
    int channel = 0;
    bool isShown = false;
    std::unique_ptr<BrnCont> valueControl;
    juce::Rectangle<int> savedBounds;
    juce::OwnedArray<StsBut> buttons;    // EDIT, WRITE, CLOSE
    float scale = 1.0f;
    std::unique_ptr<vptGrid> grid;

    Cell editedCell;

    // The channel's program when the entry editor was shown.
    int editedProgram = 0;

private:
    void buildButtons();
    void queueWord (int code);

    // The entry editor.
    void takeGridCodes();
    void takeEditorWords();
    void prepareEditor (Cell cell);
    void showEditor();
    void putEditorAway();
    bool holdsEditedProgram() const;

    // Puts the entry editor away when the channel holds another program than
    // the one it was shown for: its cell belonged to that program.
    void followChannelProgram();
    bool isEditable (Cell cell) const;
    void applyEdit (int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VinfoPclass)
};
