/*
 * Drives KeyPlayClass the way the framework delivers keys. Each press updates the HeldKeys set,
 * then calls keyPressed and keyStateChanged(true). Each release updates the set, then calls
 * keyStateChanged(false). What the instrument received is read back from the ControllerRig as byte
 * triples. Octave state lives in the player and velocity on the shared controller, so tests that
 * need a clean octave build a fresh player on the same controller and point the helpers at it. The
 * checks cover note-on and note-off bytes, the status text, the step limits, the space key's
 * all-notes-off and the status timer.
 */
#include <gtest/gtest.h>

#include "parameters/ParDes.h"
#include "performance/KeyPlayClass.h"
#include "support/ControllerRig.h"
#include "support/HeldKeys.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Members are built in declaration order, so rig exists before player takes its controller
    // pointer; moving player above rig would hand it a controller not yet built.
    class KeyPlayClassTest : public ::testing::Test
    {
    protected:
        // A key goes down: the framework reports the press, then the state change.
        bool press (int keyCode, KeyPlayClass* on = nullptr)
        {
            // A null target means the fixture's own player, so one helper serves both it and the
            // fresh players some tests build.
            auto& target = on != nullptr ? *on : player;
            // The key is marked held before any event arrives, so the player's view of held keys
            // already matches a real key-down when keyPressed runs.
            keys.hold (keyCode);
            // This tells whether the player took the key. Tests expect true for note, octave,
            // velocity, arrow and F5/F6 keys and false for keys it leaves to its parent.
            const bool consumed = target.keyPressed (juce::KeyPress (keyCode));
            target.keyStateChanged (true);
            return consumed;
        }

        void release (int keyCode, KeyPlayClass* on = nullptr)
        {
            // The key leaves the held set first; keyStateChanged(false) then finds which sounding
            // key is no longer down.
            keys.release (keyCode);
            (on != nullptr ? *on : player).keyStateChanged (false);
        }

        // The same key pressed and let go, as often as asked; the last text it showed.
        juce::String tap (int keyCode, int times = 1, KeyPlayClass* on = nullptr)
        {
            // A release does not replace the play text, so after a tap the text still shows what
            // the last press did.
            for (int i = 0; i < times; ++i)
            {
                press (keyCode, on);
                release (keyCode, on);
            }

            return (on != nullptr ? *on : player).statusText;
        }

        // Draining: each call returns only what arrived since the previous call, so a bare sent()
        // discards setup traffic.
        Messages sent()
        {
            auto bytes = rig.receivedBytes();
            rig.instrument.clearReceived();
            return bytes;
        }

        ControllerRig rig;
        HeldKeys keys;
        KeyPlayClass player { rig.controller.get() };
    };
}

// With the player's default octave, Z plays C2 = note 36 (0x24) at velocity 100 (0x64) on channel
// 1, giving status 0x90. Its release sends 0x80 with velocity 0.
TEST_F (KeyPlayClassTest, ANoteKeyPlaysOnceWhileHeldAndStopsOnRelease)
{
    EXPECT_TRUE (press ('Z'));
    EXPECT_EQ (player.statusText, "Play Chn: 1 Key: C2 Vel: 100");
    EXPECT_EQ (sent(), (Messages { { 0x90, 0x24, 0x64 } }));

    // The text is cleared so the check below can show that an auto-repeat press writes nothing.
    player.statusText.clear();
    EXPECT_TRUE (press ('Z')) << "auto-repeat";
    EXPECT_EQ (sent(), Messages {});
    EXPECT_EQ (player.statusText, "") << "auto-repeat shows nothing new";

    release ('Z');
    EXPECT_EQ (sent(), (Messages { { 0x80, 0x24, 0x00 } }));
    // heldNotes is indexed by note number and returns to 0 once the note is released.
    EXPECT_EQ (player.heldNotes[36], 0);
}

// The octave keys move what the next press plays; a note already sounding
// ends when its key comes up, and its held key starts no second note.
TEST_F (KeyPlayClassTest, AKeyReleasesItsOwnNoteAfterTheOctaveMoved)
{
    struct Case { int octaveKey; int presses; };

    // P raises and O lowers the octave, and lower-case p counts like P. Each case moves the octave
    // while Z keeps sounding note 36.
    for (const auto& c : { Case { 'P', 1 }, Case { 'O', 1 }, Case { 'p', 3 } })
    {
        // Failures are labelled with the key and count, for example p3.
        SCOPED_TRACE ((char) c.octaveKey + std::to_string (c.presses));
        // The octave lives in the player, so each case starts from a fresh one at the default
        // octave.
        KeyPlayClass fresh { rig.controller.get() };

        press ('Z', &fresh);
        tap (c.octaveKey, c.presses, &fresh);
        press ('Z', &fresh);   // auto-repeat in the new octave
        // Only the first note-on arrives: neither the octave keys nor the repeat press in the new
        // octave send anything.
        EXPECT_EQ (sent(), (Messages { { 0x90, 36, 100 } }));

        // The key is let up without the helper so the return value of keyStateChanged can be
        // checked: true when it released a note.
        keys.release ('Z');
        EXPECT_TRUE (fresh.keyStateChanged (false));
        EXPECT_EQ (sent(), (Messages { { 0x80, 36, 0 } }));
        EXPECT_EQ (fresh.heldNotes[36], 0);

        // Z plays the octave's base note, so after the move the note is fresh.octaveBase rather
        // than 36.
        EXPECT_EQ (tap ('Z', 1, &fresh), "Play Chn: 1 Key: " + noteNameText (fresh.octaveBase) + " Vel: 100");
        EXPECT_EQ (sent(), (Messages { { 0x90, fresh.octaveBase, 100 }, { 0x80, fresh.octaveBase, 0 } })) << "the next press plays the new octave";
    }
}

// Channel 5 gives status 0x94 for note-on and 0x84 for note-off, and m plays B2 = note 47.
TEST_F (KeyPlayClassTest, LettersCountInEitherCaseAndPlayOnTheCurrentChannel)
{
    rig.controller->currentChannel = 5;
    EXPECT_TRUE (press ('m'));
    EXPECT_EQ (player.statusText, "Play Chn: 5 Key: B2 Vel: 100");

    // The letter switches case while down. The player treats m and M as one key, so this is not a
    // release.
    keys.release ('m');
    keys.hold ('M');
    EXPECT_FALSE (player.keyStateChanged (false)) << "the upper-case key is still down";

    release ('M');
    EXPECT_EQ (sent(), (Messages { { 0x94, 47, 100 }, { 0x84, 47, 0 } }));
}

// C (note 40) and Z (note 36) come up together. Each keyStateChanged(false) releases at most one
// note, and a third call finds nothing left and returns false.
TEST_F (KeyPlayClassTest, OneReleasePerStateChangeInKeyOrder)
{
    press ('C');
    press ('Z');
    // Discards the two note-ons.
    sent();

    keys.release ('C');
    keys.release ('Z');
    EXPECT_TRUE (player.keyStateChanged (false));
    EXPECT_EQ (sent(), (Messages { { 0x80, 36, 0 } })) << "Z comes before C in the key order";
    EXPECT_TRUE (player.keyStateChanged (false));
    EXPECT_EQ (sent(), (Messages { { 0x80, 40, 0 } }));
    EXPECT_FALSE (player.keyStateChanged (false));
}

TEST_F (KeyPlayClassTest, OctaveAndVelocityStayWithinTheirLimits)
{
    struct Case { int key; int presses; int octaveBase; int velocity; const char* text; };

    const Case cases[] =
    {
        { 'P', 3,  72,  100, "Octave 5" },
        { 'P', 10, 120, 100, "Octave 9" },
        { 'O', 3,  0,   100, "Octave -1" },
        { 'O', 10, 0,   100, "Octave -1" },
        { 'I', 1,  36,  105, "Note Velocity: 105" },
        { 'I', 9,  36,  125, "Note Velocity: 125" },
        { 'U', 20, 36,  10,  "Note Velocity: 10" },
        { 'u', 2,  36,  90,  "Note Velocity: 90" },
    };

    for (const auto& c : cases)
    {
        // Velocity sits on the shared controller, so it is reset, or the previous case's steps
        // would carry over.
        rig.controller->fixedVelocity = 100;
        // A fresh player resets the octave, which the player owns.
        KeyPlayClass fresh { rig.controller.get() };

        for (int i = 0; i < c.presses; ++i)
            EXPECT_TRUE (fresh.keyPressed (juce::KeyPress (c.key)));

        EXPECT_EQ (fresh.octaveBase, c.octaveBase) << (char) c.key << " x" << c.presses;
        EXPECT_EQ (rig.controller->fixedVelocity, c.velocity) << (char) c.key << " x" << c.presses;
        EXPECT_EQ (fresh.statusText, c.text) << (char) c.key << " x" << c.presses;
    }

    // Drains everything sent over all cases: none of the steps played a note.
    EXPECT_EQ (sent(), Messages {}) << "moving the octave or velocity plays nothing";
}

TEST_F (KeyPlayClassTest, TheLowestVelocityStillSounds)
{
    // Twenty U steps reach the velocity floor (10 in the limits test).
    tap ('U', 20);
    sent();

    tap ('Z');
    const auto messages = sent();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0][0], 0x90);
    // MIDI reads a note-on with velocity 0 as a note-off, so the floor must stay above 0.
    EXPECT_GT (messages[0][2], 0) << "a note-on of velocity 0 would be a note-off";
}

// Z and C start on channel 1 and X on channel 5. The releases come after channel changes, yet each
// note-off carries the channel its note started on: 0x80 for 36 and 40, 0x84 for 38.
TEST_F (KeyPlayClassTest, ANoteIsReleasedOnTheChannelItStartedOn)
{
    press ('Z');
    press ('C');
    rig.controller->currentChannel = 5;
    press ('X');
    sent();

    release ('Z');
    release ('X');
    rig.controller->currentChannel = 9;
    release ('C');
    EXPECT_EQ (sent(), (Messages { { 0x80, 36, 0 }, { 0x84, 38, 0 }, { 0x80, 40, 0 } }));
}

TEST_F (KeyPlayClassTest, NotesPlayInTheChosenOctaveAndVelocity)
{
    // Two P steps give 36 + 24 = 60, and one U step gives 100 - 5 = 95.
    tap ('P', 2);
    tap ('U');
    sent();

    // B plays the base plus 7 semitones, so 60 + 7 = 67, G4.
    EXPECT_EQ (tap ('B'), "Play Chn: 1 Key: G4 Vel: 95");
    EXPECT_EQ (sent(), (Messages { { 0x90, 67, 95 }, { 0x80, 67, 0 } }));
}

TEST_F (KeyPlayClassTest, KeysPastTheLastNoteAtTheTopOctaveAreTakenAndDoNothing)
{
    // Seven P steps reach the top base, 36 + 7 * 12 = 120.
    tap ('P', 7);
    ASSERT_EQ (player.octaveBase, 120);
    sent();
    // Cleared so the test can show the keys that play nothing also write no text.
    player.statusText.clear();

    // At base 120 these keys would play above 127. They are still taken (true) but send nothing.
    for (const int key : { (int) 'H', (int) 'N', (int) 'J', (int) 'M' })
    {
        EXPECT_TRUE (press (key));
        release (key);
    }

    EXPECT_EQ (sent(), Messages {});
    EXPECT_EQ (player.statusText, "");

    // B lands exactly on 120 + 7 = 127, the last MIDI note.
    EXPECT_EQ (tap ('B'), "Play Chn: 1 Key: G9 Vel: 100") << "the last key that has a note still plays it";
    EXPECT_EQ (sent(), (Messages { { 0x90, 127, 100 }, { 0x80, 127, 0 } }));
}

TEST_F (KeyPlayClassTest, SpaceSendsEveryNoteOffOnEachChannelPlayedAndTheCurrentOne)
{
    // Builds the 128 note-off triples, for notes 0 to 127, for one status byte.
    const auto everyNoteOff = [] (int status)
    {
        Messages offs;
        for (int note = 0; note < 128; ++note)
            offs.push_back ({ status, note, 0 });
        return offs;
    };

    // Z stays held on channel 1, X plays and ends on channel 3, then the current channel becomes
    // 2.
    press ('Z');
    rig.controller->currentChannel = 3;
    press ('X');
    release ('X');
    rig.controller->currentChannel = 2;
    sent();

    EXPECT_TRUE (press (' '));
    EXPECT_EQ (player.statusText, "All Notes OFF");

    Messages expected;
    // The expected order is by channel: 1, 2, 3.
    for (int status : { 0x80, 0x81, 0x82 })
    {
        const auto offs = everyNoteOff (status);
        expected.insert (expected.end(), offs.begin(), offs.end());
    }

    EXPECT_EQ (sent(), expected) << "channel 1 (held Z), 3 (played X) and the current 2, in channel order";
    // The space also empties heldNotes, so Z's later release has nothing to send.
    EXPECT_EQ (player.heldNotes[36], 0);

    release ('Z');
    EXPECT_EQ (sent(), Messages {}) << "nothing is left to release";

    // The record of played channels was used up by the first space, so now only current channel 2
    // (0x81) gets note-offs.
    press (' ');
    EXPECT_EQ (sent(), everyNoteOff (0x81)) << "a later space reaches only the current channel again";
}

// Arrows and F5/F6 are taken without sound or text. The keys in the second list return false so
// the parent can handle them.
TEST_F (KeyPlayClassTest, OtherKeysAreLeftForTheParentButArrowsAndF5F6AreTaken)
{
    for (const int key : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey,
                           juce::KeyPress::rightKey, juce::KeyPress::F5Key, juce::KeyPress::F6Key })
        EXPECT_TRUE (player.keyPressed (juce::KeyPress (key))) << key;

    for (const int key : { (int) 'A', (int) 'Q', (int) '1', juce::KeyPress::returnKey, juce::KeyPress::F1Key })
        EXPECT_FALSE (player.keyPressed (juce::KeyPress (key))) << key;

    EXPECT_EQ (sent(), Messages {});
    EXPECT_EQ (player.statusText, "");
}

TEST_F (KeyPlayClassTest, TheTextClearsSevenHundredFiftyMillisecondsAfterTheLastAction)
{
    // A velocity step sets the text and starts a 750 ms timer.
    tap ('I');
    EXPECT_TRUE (player.isTimerRunning());
    EXPECT_EQ (player.getTimerInterval(), 750);

    // Calling the callback directly acts as the timer firing: the text clears and the timer stops.
    player.timerCallback();
    EXPECT_EQ (player.statusText, "");
    EXPECT_FALSE (player.isTimerRunning());
}

// The octave the text names is the octave of the notes the keys then play,
// named as every note of the editor is (key 60 is C4).
TEST_F (KeyPlayClassTest, TheOctaveTextNamesTheOctaveOfTheNotesTheKeysPlay)
{
    struct Case { int key; int presses; };

    // One P gives base 48, C3, so the text reads Octave 3. Five O steps go from 36 down to the
    // floor of 0, C-1, so it reads Octave -1.
    for (const auto& c : { Case { 'P', 1 }, Case { 'P', 2 }, Case { 'P', 9 }, Case { 'O', 1 }, Case { 'O', 3 }, Case { 'O', 5 } })
    {
        SCOPED_TRACE ((char) c.key + std::to_string (c.presses));
        KeyPlayClass fresh { rig.controller.get() };

        for (int i = 0; i < c.presses; ++i)
            fresh.keyPressed (juce::KeyPress (c.key));

        const auto octaveText = fresh.statusText;

        // Z plays the base note, whose name supplies the octave number for the text check.
        keys.hold ('Z');
        fresh.keyPressed (juce::KeyPress ('Z'));
        keys.release ('Z');
        fresh.keyStateChanged (false);

        const auto noteName = noteNameText (fresh.octaveBase);
        EXPECT_EQ (fresh.statusText, "Play Chn: 1 Key: " + noteName + " Vel: 100");
        // fromFirstOccurrenceOf keeps what follows the C of the note name, which is the octave
        // number.
        EXPECT_EQ (octaveText, "Octave " + noteName.fromFirstOccurrenceOf ("C", false, false));
    }
}

// One note velocity for the computer keys and the on-screen keys: what U and I
// step is what the keyboard panel's box shows, and its owner hears of each
// step; what the box was set to is what the keys play.
TEST_F (KeyPlayClassTest, TheKeysPlayAndStepTheKeyboardPanelsNoteVelocity)
{
    int told = 0;
    player.onVelocityChange = [&told] { ++told; };

    // Above 5 the controller's value is the one the keys play.
    rig.controller->fixedVelocity = 60;
    tap ('Z');
    EXPECT_EQ (sent(), (Messages { { 0x90, 36, 60 }, { 0x80, 36, 0 } }));

    // 60 - 5 = 55. Then two i steps give 55 + 10 = 65, which is three steps and three
    // notifications.
    EXPECT_EQ (tap ('U'), "Note Velocity: 55");
    EXPECT_EQ (rig.controller->fixedVelocity, 55);
    EXPECT_EQ (tap ('i', 2), "Note Velocity: 65");
    EXPECT_EQ (rig.controller->fixedVelocity, 65);
    EXPECT_EQ (told, 3);

    EXPECT_EQ (tap ('U', 20), "Note Velocity: 10") << "the steps stop short of the values that mean the click's height";
    EXPECT_EQ (rig.controller->fixedVelocity, 10);
}

// At 5 or less the keyboard panel's keys take the velocity from the click's
// height, which the computer keys do not have: they play at the player's own
// velocity, which U and I then step, leaving the panel's box as it is.
TEST_F (KeyPlayClassTest, WhileThePanelTakesTheClicksHeightTheKeysPlayTheirOwnVelocity)
{
    int told = 0;
    player.onVelocityChange = [&told] { ++told; };

    for (const int byClickHeight : { 0, 3, 5 })
    {
        // At 0, 3 or 5 the keys ignore the controller's value and play the player's own velocity,
        // which starts at 100.
        rig.controller->fixedVelocity = byClickHeight;
        EXPECT_EQ (tap ('Z'), "Play Chn: 1 Key: C2 Vel: 100") << byClickHeight;
        EXPECT_EQ (sent(), (Messages { { 0x90, 36, 100 }, { 0x80, 36, 0 } })) << byClickHeight;
    }

    // Two U steps take the player's own velocity from 100 to 90, and X (D2, note 38) plays at it.
    EXPECT_EQ (tap ('U', 2), "Note Velocity: 90");
    EXPECT_EQ (tap ('X'), "Play Chn: 1 Key: D2 Vel: 90");
    EXPECT_EQ (sent(), (Messages { { 0x90, 38, 90 }, { 0x80, 38, 0 } }));
    // In this mode the steps change neither the controller's value nor notify its owner.
    EXPECT_EQ (rig.controller->fixedVelocity, 5) << "the box keeps meaning the click's height";
    EXPECT_EQ (told, 0);

    // Here the steps stop at 5 rather than 10: the lowest own velocity that still sounds.
    EXPECT_EQ (tap ('U', 30), "Note Velocity: 5") << "the lowest that still sounds";

    // At 6 the controller's value plays again.
    rig.controller->fixedVelocity = 6;
    tap ('Z');
    EXPECT_EQ (sent(), (Messages { { 0x90, 36, 6 }, { 0x80, 36, 0 } })) << "above 5 the box's velocity plays again";
}
