/*
 * Feeds MIDI from the instrument into MidiCntrState through an InstrumentInputRig and checks where
 * it lands: messages passed to the host, packed editor words, parameter echoes, parameter changes
 * queued for the host, and the sysex assembly buffer. Channel messages are tested for muting, host
 * forwarding and program-change bookkeeping. Sysex is tested for splitting across messages,
 * partial flushes, interleaved clock bytes and the length bound. The fixture gives each test a
 * fresh rig and a reference to its state.
 */
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "support/InstrumentInputRig.h"

namespace
{
    using Messages = InstrumentInputRig::Messages;

    class MidiInputHandlerTest : public ::testing::Test
    {
    protected:
        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
    };

    // JUCE channels count from 1, so this note goes to the host as 0x93 and to the editor as
    // 0x90033C64: status with channel index 3, note 0x3C (60), velocity 0x64 (100).
    const juce::MidiMessage noteOn = juce::MidiMessage::noteOn (4, 60, (juce::uint8) 100);

    // F0 7E 00 06 02 07, a ZT6's model codes, the version, F7.
    const std::initializer_list<int> zt6Identity { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x01, 0x00,
                                                   0x01, 0x00, 0x00, 0x00, 0xF7 };
    constexpr int deviceOnline = 0x03000000;
}

TEST_F (MidiInputHandlerTest, WhileMutedTheInstrumentChangesNothing)
{
    controller.midiInToHost = true;
    controller.muteInputForTwoSeconds();

    rig.fromInstrument (noteOn);
    rig.fromInstrument (juce::MidiMessage::controllerEvent (1, 7, 90));
    rig.fromInstrument ({ 0xF0, 0x07 });

    EXPECT_TRUE (rig.forHost().empty());
    EXPECT_TRUE (rig.editorWords().isEmpty());
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());
    EXPECT_TRUE (rig.assembly().empty());

    // Calling the timer callback directly ends the mute without waiting, after which the same note
    // reaches the host and the editor.
    controller.timerCallback();
    rig.fromInstrument (noteOn);

    EXPECT_EQ (rig.forHost(), (Messages { { 0x93, 60, 100 } }));
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ 0x90033C64 }));
}

TEST_F (MidiInputHandlerTest, TheHostGetsThePlayingAndOnlyTheBankAndModulationControllers)
{
    const std::vector<std::vector<int>> sent
    {
        { 0x90, 60, 100 },  { 0x80, 60, 20 },   { 0x91, 61, 0 },    { 0xC2, 5 },
        { 0xB0, 0, 1 },     { 0xB0, 1, 64 },    { 0xB0, 32, 2 },
        { 0xB0, 7, 90 },    { 0xB0, 123, 0 },   { 0xB0, 64, 127 },
        { 0xE5, 0, 64 },    { 0xD5, 40 },       { 0xA5, 60, 40 },
        { 0xF8 },           { 0xFE },           { 0xF0, 0x01, 0x02, 0xF7 },
        // Not whole channel messages: short, or a status byte where data belongs.
        { 0x90, 60 },       { 0xB0, 0x80, 1 },
    };

    // The whole list is sent twice, first with host forwarding off and then on, so only the second
    // pass can appear in forHost.
    for (bool toHost : { false, true })
    {
        controller.midiInToHost = toHost;

        for (auto& bytes : sent)
            rig.fromInstrumentBytes (bytes);
    }

    // Forwarded: notes, program change, bank select (0 and 32), modulation wheel, pitch bend and
    // both aftertouch kinds. Not forwarded: volume, all notes off, sustain, realtime bytes, sysex
    // and the two malformed messages.
    const Messages playing
    {
        { 0x90, 60, 100 }, { 0x80, 60, 20 }, { 0x91, 61, 0 }, { 0xC2, 5 }, { 0xB0, 0, 1 }, { 0xB0, 1, 64 },
        { 0xB0, 32, 2 }, { 0xE5, 0, 64 }, { 0xD5, 40 }, { 0xA5, 60, 40 },
    };

    EXPECT_EQ (rig.forHost(), playing);
}

TEST_F (MidiInputHandlerTest, ControllersMoveTheirRowsButBankSelectAndAllNotesOff)
{
    // Rows take the zero-based channel, so controllers sent on JUCE channel 3 land on channel 2's
    // rows.
    const auto row = [] (int channel, int controller) { return ParamRowNumber::controller (channel, controller); };

    rig.fromInstrument (juce::MidiMessage::controllerEvent (3, 7, 90));
    rig.fromInstrument (juce::MidiMessage::controllerEvent (3, 1, 33));
    rig.fromInstrument (juce::MidiMessage::controllerEvent (3, 0, 5));
    rig.fromInstrument (juce::MidiMessage::controllerEvent (3, 32, 6));
    rig.fromInstrument (juce::MidiMessage::controllerEvent (3, 123, 0));

    EXPECT_EQ (controller.paramValue[row (2, 7)], 90);
    EXPECT_EQ (controller.paramValue[row (2, 1)], 33);
    // Bank select MSB and LSB and all notes off leave their rows at 0; the LSB value 6 is kept in
    // instrumentBankLsb instead, where a later program change takes it.
    EXPECT_EQ (controller.paramValue[row (2, 0)], 0);
    EXPECT_EQ (controller.paramValue[row (2, 32)], 0);
    EXPECT_EQ (controller.paramValue[row (2, 123)], 0);
    EXPECT_EQ (controller.instrumentBankLsb[2], 6);

    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { row (2, 7), 90 }, { row (2, 1), 33 } }));
    EXPECT_EQ (rig.parameterEchoes(), juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (row (2, 7), 90),
                                                                  MidiCntrState::parameterEchoWord (row (2, 1), 33) }));
    // Of the controllers only the modulation wheel reaches the editor as a word.
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ (int) 0xB0020121 }));
}

TEST_F (MidiInputHandlerTest, NotesAndPitchBendBecomeEditorWords)
{
    // Note-off velocity is not kept (64 goes out as 0x00), and the note on with velocity 0 below
    // becomes the note-off word 0x80023C00.
    rig.fromInstrument (juce::MidiMessage::noteOn (16, 127, (juce::uint8) 1));
    rig.fromInstrument (juce::MidiMessage::noteOff (16, 127, (juce::uint8) 64));
    rig.fromInstrument ({ 0x92, 60, 0 });
    rig.fromInstrument ({ 0xE1, 0x05, 0x41 });   // 0x41 << 7 | 0x05
    rig.fromInstrument ({ 0xD1, 40 });
    rig.fromInstrument ({ 0x9F, 64 });           // a note on without its velocity

    // The pitch-bend word carries 0x2085 (8325) under 0xE0 with channel index 1; the channel
    // pressure and the short note on give no word.
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ (int) 0x900F7F01, (int) 0x800F7F00, (int) 0x80023C00,
                                                     (int) 0xE0012085 }));
}

TEST_F (MidiInputHandlerTest, AProgramChangeOfTheInstrumentSelectsAndTellsTheHost)
{
    controller.programChangeAutomation = false;

    rig.fromInstrument (juce::MidiMessage::controllerEvent (4, 32, 2));
    // Bank LSB 2 and program 5 make 2 * 128 + 5 = 261 on channel index 3. Its program row is 3 *
    // 16 + 11 = 59, and bank and program are queued for rows 62 and 63, offsets 14 and 15 within
    // the channel's sixteen.
    rig.fromInstrument (juce::MidiMessage::programChange (4, 5));

    EXPECT_EQ (controller.lastInstrumentProgram[3], 261);
    EXPECT_EQ (controller.paramValue[59], 261);
    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { 62, 2 }, { 63, 5 } }));
    EXPECT_EQ (rig.parameterEchoes(), juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (59, 261) }));

    // The same program again changes nothing.
    rig.fromInstrument (juce::MidiMessage::programChange (4, 5));
    // The queue still holds only the first two entries, so repeating the current program adds
    // nothing.
    EXPECT_EQ (rig.queuedForHost().size(), 2u);
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());
}

TEST_F (MidiInputHandlerTest, WithAutomationTheProgramIsSelectedAndItsBankAndNumberQueuedWithoutAnEcho)
{
    controller.programChangeAutomation = true;

    rig.fromInstrument (juce::MidiMessage::controllerEvent (1, 32, 1));
    // Bank 1 and program 3 give 131 on channel index 0; the row and queue change, but automation
    // sends no echo.
    rig.fromInstrument (juce::MidiMessage::programChange (1, 3));

    EXPECT_EQ (controller.paramValue[11], 131);
    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { 14, 1 }, { 15, 3 } }));
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());
}

TEST_F (MidiInputHandlerTest, WithoutAutomationTheHostHearsOfAProgramOnlyWhenTheRowChanges)
{
    controller.programChangeAutomation = false;

    // Every channel starts on program 1: bank 0 program 1 selects it again and tells nobody.
    rig.fromInstrument (juce::MidiMessage::programChange (2, 1));
    EXPECT_EQ (controller.lastInstrumentProgram[1], 1);
    EXPECT_TRUE (rig.queuedForHost().empty());
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());

    // No bank LSB was sent on this channel, so program 9 is 0 * 128 + 9, queued for rows 30 and
    // 31.
    rig.fromInstrument (juce::MidiMessage::programChange (2, 9));
    EXPECT_EQ (controller.paramValue[16 + 11], 9);
    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { 30, 0 }, { 31, 9 } }));
}

TEST_F (MidiInputHandlerTest, BankZeroProgramZeroAsTheFirstChangeDoesNothing)
{
    // Row 5 * 16 + 11 is the program row of JUCE channel 6; the change is sent once with
    // automation off and once with it on.
    const int programBefore = controller.paramValue[5 * 16 + 11];

    for (bool automation : { false, true })
    {
        controller.programChangeAutomation = automation;
        rig.fromInstrument (juce::MidiMessage::programChange (6, 0));
    }

    EXPECT_TRUE (rig.queuedForHost().empty());
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());
    EXPECT_EQ (controller.paramValue[5 * 16 + 11], programBefore);
}

TEST_F (MidiInputHandlerTest, ASystemExclusiveMessageIsDispatchedOnceWhenItIsWhole)
{
    rig.fromInstrument (zt6Identity);

    // A message that starts with F0 and ends with F7 never stays in the buffer, whether it is
    // recognised, as here, or not, as below.
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOnline }));
    EXPECT_TRUE (rig.assembly().empty());

    rig.fromInstrument ({ 0xF0, 0x01, 0x02, 0xF7 });
    EXPECT_TRUE (rig.assembly().empty());
}

TEST_F (MidiInputHandlerTest, AnUnfinishedMessageWaitsForItsEndOrTheFlush)
{
    rig.fromInstrument ({ 0xF0, 0x01, 0x02 });
    EXPECT_EQ (rig.assembly(), (std::vector<int> { 0xF0, 0x01, 0x02 }));

    rig.partialFlushFromInstrument();
    EXPECT_TRUE (rig.assembly().empty());

    // The head of a reply, then the rest in a later message.
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07 });
    rig.fromInstrument ({ 0x46, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 });
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK ZT6");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOnline }));

    // A flushed reply is taken as it is, its missing end and all.
    controller.deviceName.set ({});
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x02 });
    // Reading editorWords takes the words it returns, which is why the word seen above is gone;
    // this reply lacks its F7, so it waits for the flush.
    EXPECT_TRUE (rig.editorWords().isEmpty());
    rig.partialFlushFromInstrument();
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK R9100");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOnline }));

    // A flush with nothing waiting dispatches nothing.
    rig.partialFlushFromInstrument();
    EXPECT_TRUE (rig.editorWords().isEmpty());
}

TEST_F (MidiInputHandlerTest, ANewMessageReplacesAnUnfinishedOne)
{
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00 });
    // The second F0 drops the three waiting bytes, and the complete reply is dispatched on its
    // own.
    rig.fromInstrument (zt6Identity);

    EXPECT_EQ (controller.deviceName.get(), "BRENNICK ZT6");
    EXPECT_TRUE (rig.assembly().empty());
}

TEST_F (MidiInputHandlerTest, AClockByteJoinsAnUnfinishedMessageOnlyWhenNothingGoesToTheHost)
{
    controller.midiInToHost = true;
    rig.fromInstrument ({ 0xF0, 0x01 });
    rig.fromInstrument ({ 0xF8 });
    // With host forwarding on, the clock byte is left out of the waiting message; with it off, the
    // clock byte and the channel pressure after it are appended as they came.
    EXPECT_EQ (rig.assembly(), (std::vector<int> { 0xF0, 0x01 }));

    controller.midiInToHost = false;
    rig.fromInstrument ({ 0xF8 });
    rig.fromInstrument ({ 0xD0, 0x10 });
    EXPECT_EQ (rig.assembly(), (std::vector<int> { 0xF0, 0x01, 0xF8, 0xD0, 0x10 }));

    // With nothing waiting they are ignored.
    rig.partialFlushFromInstrument();
    rig.fromInstrument ({ 0xF8 });
    rig.fromInstrument ({ 0x01, 0xF7 });
    EXPECT_TRUE (rig.assembly().empty());
}

TEST_F (MidiInputHandlerTest, AMessageLongerThanTheBoundIsDropped)
{
    controller.transferMode = true;
    // Builds a message of the given length: six header bytes, zeros, and F7 as the last byte.
    const auto instrumentMessage = [] (int length)
    {
        juce::MemoryBlock bytes ((size_t) length, true);
        const juce::uint8 head[] = { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x02 };
        bytes.copyFrom (head, 0, sizeof (head));
        bytes[(size_t) length - 1] = (char) 0xF7;
        return juce::MidiMessage (bytes.getData(), length);
    };

    // One byte over sysexAssemblyLimit is dropped before reaching the mailbox, whose status stays
    // 0; a message of exactly the limit arrives one byte shorter than sent.
    rig.fromInstrument (instrumentMessage (MidiCntrState::sysexAssemblyLimit + 1));
    EXPECT_TRUE (rig.assembly().empty());
    EXPECT_EQ (controller.objects.fifo->getStatus(), 0);

    rig.fromInstrument (instrumentMessage (MidiCntrState::sysexAssemblyLimit));
    EXPECT_EQ (controller.objects.fifo->arrival().message.getSize(), (size_t) MidiCntrState::sysexAssemblyLimit - 1);

    // Grown past the bound piece by piece: the whole message goes, the pieces after it too.
    std::vector<juce::uint8> piece ((size_t) MidiCntrState::sysexAssemblyLimit / 2, 0x11);
    // Six header bytes plus two halves come to the limit plus six, so the second half drops the
    // gathered message.
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A });
    rig.fromInstrument (juce::MidiMessage (piece.data(), (int) piece.size()));
    rig.fromInstrument (juce::MidiMessage (piece.data(), (int) piece.size()));
    EXPECT_TRUE (rig.assembly().empty());
    rig.fromInstrument ({ 0x11, 0xF7 });
    EXPECT_TRUE (rig.assembly().empty());
    // The arrival is still the earlier one, so nothing from the dropped pieces reached the
    // mailbox.
    EXPECT_EQ (controller.objects.fifo->arrival().message.getSize(), (size_t) MidiCntrState::sysexAssemblyLimit - 1);
}
