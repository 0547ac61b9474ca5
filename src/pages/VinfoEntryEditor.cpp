// The entry editor of the virtual parameter table page: readied by a pick in
// the table's "Entry Value" or controller number column, shown by EDIT beside
// the buttons. Each change goes into the channel's edit buffer, whose table the
// grid shows again at once, and to the instrument as a control sequence. Once
// another program comes to the channel the editor is put away, and a change
// it reports after that goes nowhere.
#include "pages/VinfoPclass.h"

#include "core/MidiCntrState.h"
#include "kit/KitEvents.h"
#include "objects/ProgramObject.h"
#include "pages/VptCells.h"

namespace
{
    // How the editor edits a column: its caption, range and first value, value
    // text, the group its words carry, the field of the instrument's address
    // and the byte of the table entry it changes.
    struct ColumnEdit
    {
        const char* caption;
        int minValue, maxValue, firstValue, format, group, addressField, entryByte;
    };

    constexpr ColumnEdit valueEdit { "Entry Value", -1, 127, -1, 783, 1, 1, 2 };
    constexpr ColumnEdit controllerEdit { "MIDI CC", 1, 127, 1, 0, 2, 2, 3 };

    const ColumnEdit& editOf (int column)
    {
        return column == VinfoPclass::valueColumn ? valueEdit : controllerEdit;
    }

    // The instrument's address of an entry's field: kind 9, part 0, the entry's row, the field.
    constexpr int entryEditKind = 9;

    // The editor's word for the editor shell once it is readied for a cell.
    constexpr int cellReadied = 19;

    // Where the cell's byte lies in a program image: -1 when the table has no
    // such entry or the image ends before the byte. The caller holds the edit
    // buffer's editLock.
    juce::int64 entryByteIn (const juce::MemoryBlock& image, VinfoPclass::Cell cell)
    {
        const auto bytes = ObjectBytes::of (image);

        if (cell.row < 0 || cell.row >= vptCountsOf (bytes).entryCount)
            return -1;

        const juce::int64 at = ProgramObject::virtualTableOffset (bytes) + ProgramObject::labelHeaderSize
                                 + (juce::int64) ProgramObject::entrySize * cell.row + editOf (cell.column).entryByte;
        return at < bytes.size ? at : -1;
    }
}

juce::Rectangle<int> VinfoPclass::editorArea()
{
    return { 590, 611, 86, 40 };
}

juce::Rectangle<int> VinfoPclass::editorCaptionArea()
{
    return { 470, 611, 110, 22 };
}

bool VinfoPclass::isEditable (Cell cell) const
{
    return (cell.column == valueColumn || cell.column == controllerColumn)
            && cell.row >= 0 && cell.row < vptCountsOfChannel (*controller, channel).entryCount;
}

void VinfoPclass::takeGridCodes()
{
    for (const auto code : std::exchange (grid->eventQueue, {}))
        if ((int) code == cellPicked)
            prepareEditor ({ grid->selectedRow, grid->selectedColumn });
}

// A new pick puts a shown editor away; EDIT shows it again for that cell.
void VinfoPclass::prepareEditor (Cell cell)
{
    putEditorAway();

    if (cell.column != valueColumn && cell.column != controllerColumn)
        return;

    // The control sends nothing itself (no edit kind): a choice from its value
    // menu never would, so the page sends every change it reports, once.
    const auto& edit = editOf (cell.column);
    auto& control = *valueControl;
    control.caption = edit.caption;
    control.minValue = edit.minValue;
    control.maxValue = edit.maxValue;
    control.setValueQuietly (edit.firstValue);
    control.format = edit.format;
    control.group = (juce::uint16) edit.group;
    control.channel = (juce::uint8) channel;
    control.part = 0;
    editedCell = cell;

    control.postCommand (cellReadied, cell.row, edit.group << 4 | channel);
}

void VinfoPclass::showEditor()
{
    const Cell selected { grid->selectedRow, grid->selectedColumn };

    if (! isEditable (selected))
        return;

    if (! (selected == editedCell))
        prepareEditor (selected);

    // The editor starts from the entry's present value, in the program the channel holds now.
    auto& buffer = *controller->objects.editBuffers[channel];
    {
        const juce::ScopedLock guard (buffer.editLock);
        editedProgram = controller->channelProgram[channel];

        if (const auto at = entryByteIn (buffer.image, editedCell); at >= 0)
            valueControl->setValueQuietly (ObjectBytes::of (buffer.image).signedAt (at));
    }

    valueControl->setBounds (editorArea());
    valueControl->setVisible (true);
    repaint();
}

void VinfoPclass::takeEditorWords()
{
    for (const auto word : std::exchange (valueControl->events, {}))
    {
        const int code = KitEventWord::code (word);

        if (code == BrnCont::changedCode)
        {
            applyEdit (KitEventWord::value (word));
        }
        else if (code == cellReadied)
        {
            eventQueue.add (word);
            sendChangeMessage();
        }
    }
}

void VinfoPclass::putEditorAway()
{
    editedCell = {};
    valueControl->setVisible (false);
    repaint();
}

bool VinfoPclass::holdsEditedProgram() const
{
    const juce::ScopedLock guard (controller->objects.editBuffers[channel]->editLock);
    return controller->channelProgram[channel] == editedProgram;
}

void VinfoPclass::followChannelProgram()
{
    if (valueControl->isVisible() && ! holdsEditedProgram())
        putEditorAway();
}

// An edit goes to the instrument only once it is in the program the editor
// was shown for: another program may have come to the channel since (from the
// instrument or the host), whose entry of that row the user never saw.
void VinfoPclass::applyEdit (int value)
{
    if (editedCell.row < 0)
        return;

    bool applied = false;
    auto& buffer = *controller->objects.editBuffers[channel];
    {
        const juce::ScopedLock guard (buffer.editLock);
        const auto at = holdsEditedProgram() ? entryByteIn (buffer.image, editedCell) : -1;

        if (at >= 0)
        {
            static_cast<juce::uint8*> (buffer.image.getData())[at] = (juce::uint8) value;
            applied = true;
        }
    }

    if (! applied)
        return putEditorAway();

    controller->applyEditedProgram (channel);

    controller->sendControlSequence (0, entryEditKind, (juce::uint8) channel, 0, (juce::uint8) editedCell.row,
                                     (juce::uint8) editOf (editedCell.column).addressField, 0, value);
    grid->repaint();
}
