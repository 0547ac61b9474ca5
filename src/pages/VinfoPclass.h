#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/BrnCont.h"
#include "kit/StsBut.h"
#include "pages/vptGrid.h"

class MidiCntrState;

// The page that lists the virtual parameter table of the program in one
// channel's edit buffer: a title, the column headings over the table and a
// CLOSE button. It is a viewer: the table's picks change nothing, and the
// entry editor and the EDIT and WRITE buttons it carries stay hidden. CLOSE
// queues code 13 (type program, the channel, the channel's program) for the
// editor, announced by a change message. Message thread only.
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

    MidiCntrState* const controller;
    juce::Array<juce::uint64> eventQueue;
    int channel = 0;
    bool isShown = false;
    std::unique_ptr<BrnCont> valueControl;
    juce::Rectangle<int> savedBounds;
    juce::OwnedArray<StsBut> buttons;    // EDIT, WRITE, CLOSE
    float scale = 1.0f;
    std::unique_ptr<vptGrid> grid;

private:
    void buildButtons();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VinfoPclass)
};
