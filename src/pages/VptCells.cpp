/*
 * Reads a channel's virtual parameter table for display. The counts come from the program image's
 * section offsets, and the cell texts come from the buffer's entryTable arrays. Both are read
 * under the buffer's editLock, so a program that another thread is replacing is never mixed with
 * the old one. vptControllerName maps a controller number to the instrument's control name, with
 * fallback wording for numbers that are not listed. readVptRows fills a window of rows in one lock
 * hold, while getCellText reads a single cell.
 */
#include "pages/VptCells.h"

#include "core/MidiCntrState.h"
#include "objects/ProgramObject.h"

namespace
{
    // Columns 0 to 5 in grid order; values 4 and 5 match VinfoPclass's controller and value
    // columns. Column 6 falls to the default case and stays empty.
    enum Column { idColumn, nameColumn, subSystemColumn, controllerNameColumn, controllerColumn, valueColumn };

    // Shorter sections are not there for the instrument: it needs four entries,
    // or a label section of at least that size.
    constexpr int shortestSection = 20;

    // A controller byte of 127 names the control by the entry's id instead.
    constexpr int controllerByItsId = 127;
    constexpr int description = 128;

    ObjProgramEditClass* bufferOf (MidiCntrState& controller, int channel)
    {
        return controller.objects.editBuffers[channel];
    }

    // The caller holds the buffer's editLock.
    juce::String cellText (const ObjProgramEditClass& buffer, VptCounts counts, int row, int column)
    {
        // Rows past the entry count come back empty, so the grid may ask for more rows than the
        // table holds.
        if (row < 0 || row >= counts.entryCount)
            return {};

        const auto& table = *buffer.entryTable;
        // Read once because both the controller-name column and the number column use it.
        const int controller = table.vptControllers[row];

        switch (column)
        {
            case idColumn:        return juce::String (table.vptIds[row]);
            case nameColumn:      return buffer.nameForEntry (row);
            case controllerColumn: return "# " + juce::String (controller);

            case subSystemColumn:
            {
                const int subSystem = table.vptSubSystems[row];
                // A sub-system outside 0 to 12 shows as empty text instead of indexing past the
                // name list.
                return juce::isPositiveAndBelow (subSystem, (int) std::size (vptSubSystemNames))
                           ? juce::String (vptSubSystemNames[subSystem]) : juce::String();
            }

            case controllerNameColumn:
                // Any byte of 127 or more names the control by the entry's id; for example,
                // controller 127 with id 1 gives "MOD WHEEL".
                return vptControllerName (controller >= controllerByItsId ? table.vptIds[row] : controller);

            case valueColumn:
            {
                const int value = table.vptValues[row];
                // A negative value, which the editor allows down to -1, shows as "---".
                return value < 0 ? juce::String ("---") : juce::String (value);
            }

            default:
                return {};
        }
    }
}

juce::String vptControllerName (int controller)
{
    switch (controller)
    {
        case 1:  return "MOD WHEEL";
        case 2:  return "BREATH";
        case 3:  return "KNOB 8";
        case 4:  return "CC PEDAL 2";
        case 9:  return "KNOB 9";
        case 11: return "CC PEDAL 1";
        case 12: return "SLIDER 1";
        case 13: return "SLIDER 2";
        case 14: return "KNOB 5";
        case 17: return "KNOB 6";
        case 18: return "KNOB 7";
        case 29: return "VARIATION";
        case 64: return "SW.PEDAL 1a";
        case 66: return "SW.PEDAL 2a";
        case 67: return "SW.PEDAL 2b";
        // Controllers 69 and 83 both map to "SWITCH 4".
        case 69:
        case 83: return "SWITCH 4";
        case 71: return "KNOB 1";
        case 72: return "KNOB 3";
        case 73: return "KNOB 2";
        case 79: return "KNOB 4";
        case 80: return "SWITCH 1";
        case 81: return "SWITCH 2";
        case 82: return "SWITCH 3";
        case 85: return "SWITCH 5";
        case 86: return "SWITCH 6";
        case 87: return "SWITCH 7";
        case 89: return "SWITCH 8";
        case 90: return "SWITCH 9";
        case description: return "Description";
        default: break;
    }

    // Numbers 22 to 28 map to sliders 3 to 9; for example, 22 gives "SLIDER 3".
    if (controller >= 22 && controller <= 28)
        return "SLIDER " + juce::String (controller - 19);

    if (controller < 0)
        return "NONE";

    // For example, 5 gives "CONTROLLER #5" and 129 gives "CC# 129"; 128 is already handled by the
    // switch.
    return (controller < description ? "CONTROLLER #" : "CC# ") + juce::String (controller);
}

VptCounts vptCountsOf (ObjectBytes program)
{
    const int labelSection = ProgramObject::labelSectionOffset (program);
    const int table = ProgramObject::virtualTableOffset (program);

    VptCounts counts;

    // The entry count is the 16-bit value two bytes into the table, and it is read only when the
    // table spans at least 20 bytes.
    if (ProgramObject::virtualTableSize (program) >= shortestSection)
        counts.entryCount = program.signedBe16 (table + 2);

    // The label count is read only when the gap between the label section and the table spans at
    // least 20 bytes.
    if (table - labelSection >= shortestSection)
        counts.recordCount = program.signedBe16 (labelSection + 2);

    return counts;
}

VptCounts vptCountsOfChannel (MidiCntrState& controller, int channel)
{
    const auto* buffer = bufferOf (controller, channel);

    // A channel without an edit buffer reports zero entries, so every row of that channel is
    // empty.
    if (buffer == nullptr)
        return {};

    const juce::ScopedLock guard (buffer->editLock);
    return vptCountsOf (ObjectBytes::of (buffer->image));
}

juce::String getCellText (MidiCntrState* controller, int channel, int row, int column)
{
    const auto* buffer = controller != nullptr ? bufferOf (*controller, channel) : nullptr;

    if (buffer == nullptr)
        return {};

    const juce::ScopedLock guard (buffer->editLock);
    return cellText (*buffer, vptCountsOf (ObjectBytes::of (buffer->image)), row, column);
}

VptRows readVptRows (MidiCntrState& controller, int channel, int firstRow, int count)
{
    VptRows rows;
    // The rows are sized before the buffer check, so the caller always gets count rows (empty when
    // there is no buffer), and a negative count gives none.
    rows.texts.resize ((size_t) juce::jmax (0, count));
    const auto* buffer = bufferOf (controller, channel);

    if (buffer == nullptr)
        return rows;

    // One hold of the lock covers the counts and every cell, so all of them come from the same
    // program.
    const juce::ScopedLock guard (buffer->editLock);
    rows.counts = vptCountsOf (ObjectBytes::of (buffer->image));

    for (size_t i = 0; i < rows.texts.size(); ++i)
        for (int column = 0; column < vptColumnCount; ++column)
            rows.texts[i][(size_t) column] = cellText (*buffer, rows.counts, firstRow + (int) i, column);

    return rows;
}
