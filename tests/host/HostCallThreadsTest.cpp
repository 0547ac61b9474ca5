#include <functional>
#include <gtest/gtest.h>

#include "ScreenClicks.h"
#include "Vst3TestHost.h"
#include "arrangements/Lib_Manager_Win.h"
#include "core/HostGestures.h"
#include "editor/AppSetBarBut.h"
#include "support/ControllerRig.h"

// The plug-in calls its VST3 host only on the threads the host gave it: the
// host's own thread, where the host calls the plug-in, and the audio callback,
// whose output carries values back. The framework serves the plug-in's
// messages on a thread of its own unless an editor window ties them to the
// host's run loop; what the plug-in reports from there must not reach the
// host on that thread.
namespace
{
    constexpr int waitMs = 20000;
    constexpr int levelOfChannel1 = 10;
    constexpr int cutoffOfChannel1 = 256 + 74;
    constexpr int playingMode = 2305;
    constexpr int rockArrangement = 2;

    // Rows the arrangement "Rock" takes from the programs it chooses, off a fresh instance's.
    constexpr int aux1LevelOfChannel1 = 4, aux1LevelOfChannel2 = 16 + 4, panOfChannel5 = 4 * 16 + 9;

    int bankRowOf (int channel)   { return channel * 16 + 14; }
    int numberRowOf (int channel) { return channel * 16 + 15; }

    // Channel 1's Level fader near its top, in the editor's pixels: the mixer
    // page begins at (16, 64), its strips 11 px further in and 62 px down, the
    // fader 18 px into its strip and 384 px down, 34 px wide.
    const juce::Point<int> levelFaderTop (16 + 11 + 18 + 17, 64 + 62 + 384 + 8);

    juce::String describe (const Vst3TestHost::HandlerCall& call)
    {
        const char* names[] = { "beginEdit", "performEdit", "endEdit", "restartComponent" };
        return juce::String (names[(int) call.call]) + " (" + juce::String (call.id) + ")";
    }

    // The plug-in on a machine whose only MIDI devices are the simulated
    // instrument's, with its clock moved by hand.
    class HostCallThreadsTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            host = std::make_unique<Vst3TestHost>();
            ASSERT_TRUE (host->loaded());
        }

        void TearDown() override
        {
            host.reset();
        }

        // Every call the plug-in made into the host off the host's thread.
        juce::StringArray callsOffTheHostsThread() const
        {
            juce::StringArray off;
            for (auto& call : host->handlerCalls())
                if (! call.onHostThread)
                    off.add (describe (call));
            return off;
        }

        int countOf (Vst3TestHost::Call kind, int id) const
        {
            int count = 0;
            for (auto& call : host->handlerCalls())
                count += call.call == kind && call.id == id ? 1 : 0;
            return count;
        }

        bool blocksCarried (const std::vector<int>& rows) const
        {
            const auto values = host->valuesFromBlocks();
            return std::all_of (rows.begin(), rows.end(), [&values] (int row) { return values.count (row) != 0; });
        }

        // Lets every gesture the change could have begun settle, while blocks play.
        void letEverythingSettle()
        {
            host->serveFor (300);
            rig.clock.advance (HostGestures::settleMs);
            host->serveFor (300);
        }

        // Opens the editor a second time (its first opening shows the About box
        // over the mixer) and forgets what the host heard until then.
        bool openEditorPastItsFirstOpening()
        {
            if (! host->openEditor())
                return false;

            host->serveFor (200);
            host->closeEditor();

            if (! host->openEditor())
                return false;

            host->serveFor (500);
            host->forgetHandlerCalls();
            return true;
        }

        void turnKnobOnTheInstrument (int value) { rig.instrument.send (juce::MidiMessage::controllerEvent (1, 74, value)); }

        InstrumentRig rig;
        std::unique_ptr<Vst3TestHost> host;
    };

    // The first component of the type in a window on the desktop, the editor's and the plug-in's own windows included.
    template <typename Type>
    Type* findOnDesktop()
    {
        std::function<Type* (juce::Component&)> find = [&find] (juce::Component& component) -> Type*
        {
            if (auto* found = dynamic_cast<Type*> (&component))
                return found;

            for (auto* child : component.getChildren())
                if (auto* found = find (*child))
                    return found;

            return nullptr;
        };

        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* found = find (*desktop.getComponent (i)))
                return found;

        return nullptr;
    }

    struct Change
    {
        const char* name;
        std::function<void (Vst3TestHost&, SimulatedInstrument&)> make;
        std::vector<int> rowsTold;
    };
}

// With no editor open, a host program chosen on the host's thread (the rows
// of its mode, its programs and what they bring to the strips), a knob turned
// and a program chosen on the instrument, and a restored state each reach the
// host through the audio blocks, or on the host's own thread; the values the
// blocks carry are what the plug-in holds.
TEST_F (HostCallThreadsTest, WithTheWindowClosedTheHostHearsOnlyThroughTheBlocksOrOnItsOwnThread)
{
    std::vector<int> programRows { playingMode, aux1LevelOfChannel1, aux1LevelOfChannel2, panOfChannel5 };
    for (int channel = 0; channel < 16; ++channel)
        programRows.insert (programRows.end(), { bankRowOf (channel), numberRowOf (channel) });

    // The instrument's moves come first: a host program mutes its input for two seconds.
    const Change changes[] =
    {
        { "a knob turned on the instrument",
          [this] (Vst3TestHost&, SimulatedInstrument&) { turnKnobOnTheInstrument (90); }, { cutoffOfChannel1 } },
        { "a program chosen on the instrument",
          [] (Vst3TestHost&, SimulatedInstrument& instrument) { instrument.send (juce::MidiMessage::programChange (1, 4)); },
          { bankRowOf (0), numberRowOf (0) } },
        { "a host program", [] (Vst3TestHost& h, SimulatedInstrument&) { h.chooseProgram (rockArrangement); }, programRows },
        { "a state restored", [] (Vst3TestHost& h, SimulatedInstrument&) { h.restoreState (h.state()); }, {} },
    };

    for (auto& change : changes)
    {
        host->forgetHandlerCalls();
        host->forgetValuesFromBlocks();

        change.make (*host, rig.instrument);
        EXPECT_TRUE (host->serveUntil ([&] { return blocksCarried (change.rowsTold); }, waitMs)) << change.name;
        letEverythingSettle();

        EXPECT_TRUE (callsOffTheHostsThread().isEmpty())
            << change.name << ": " << callsOffTheHostsThread().joinIntoString (", ");

        host->syncControllerToComponent();
        const auto carried = host->valuesFromBlocks();

        for (auto row : change.rowsTold)
            if (carried.count (row) != 0)
                EXPECT_NEAR (carried.at (row), host->valueOf (row), 1.0e-6) << change.name << ", row " << row;
    }
}

// With the editor open the host's run loop serves the plug-in's messages: a
// fader dragged is one gesture on the host's thread, and so is a knob turned
// on the instrument. Once the window has closed, the blocks carry the knob again.
TEST_F (HostCallThreadsTest, WithTheWindowOpenADragIsOneGestureOnTheHostsThread)
{
    ASSERT_TRUE (openEditorPastItsFirstOpening()) << "no X display";

    ASSERT_TRUE (pressScreenAt (levelFaderTop)) << "no XTEST on this display";

    for (int step = 1; step <= 4; ++step)
    {
        const int heard = countOf (Vst3TestHost::Call::performEdit, levelOfChannel1);
        ASSERT_TRUE (movePointerTo (levelFaderTop.translated (0, 4 * step)));
        ASSERT_TRUE (host->serveUntil ([&] { return countOf (Vst3TestHost::Call::performEdit, levelOfChannel1) > heard; }, waitMs))
            << "the drag's step " << step << " moved the fader";
    }

    ASSERT_TRUE (releaseScreenButton());
    ASSERT_TRUE (host->serveUntil ([&] { return countOf (Vst3TestHost::Call::endEdit, levelOfChannel1) > 0; }, waitMs));

    std::vector<Vst3TestHost::Call> levelCalls;
    for (auto& call : host->handlerCalls())
        if (call.id == levelOfChannel1 && call.call != Vst3TestHost::Call::restartComponent)
            levelCalls.push_back (call.call);

    EXPECT_EQ (levelCalls.front(), Vst3TestHost::Call::beginEdit) << "begun before the first value";
    EXPECT_EQ (levelCalls.back(), Vst3TestHost::Call::endEdit) << "ended after the last value";
    EXPECT_EQ (countOf (Vst3TestHost::Call::beginEdit, levelOfChannel1), 1);
    EXPECT_EQ (countOf (Vst3TestHost::Call::endEdit, levelOfChannel1), 1);

    turnKnobOnTheInstrument (100);
    EXPECT_TRUE (host->serveUntil ([&] { return countOf (Vst3TestHost::Call::performEdit, cutoffOfChannel1) > 0; }, waitMs));
    letEverythingSettle();
    EXPECT_EQ (countOf (Vst3TestHost::Call::beginEdit, cutoffOfChannel1), 1);
    EXPECT_EQ (countOf (Vst3TestHost::Call::endEdit, cutoffOfChannel1), 1);

    EXPECT_TRUE (callsOffTheHostsThread().isEmpty()) << "with the window open: " << callsOffTheHostsThread().joinIntoString (", ");

    host->closeEditor();
    host->forgetHandlerCalls();
    host->forgetValuesFromBlocks();

    turnKnobOnTheInstrument (20);
    EXPECT_TRUE (host->serveUntil ([&] { return blocksCarried ({ cutoffOfChannel1 }); }, waitMs)) << "after the window closed";
    letEverythingSettle();

    EXPECT_TRUE (callsOffTheHostsThread().isEmpty()) << "after the window closed: " << callsOffTheHostsThread().joinIntoString (", ");
}

// With the editor open the host's run loop serves the plug-in's messages: a
// host program's rows reach the host there, and without a gesture, since no
// control was touched: a host recording touch automation would write them.
TEST_F (HostCallThreadsTest, WithTheWindowOpenAHostProgramIsHeardWithoutAGesture)
{
    ASSERT_TRUE (openEditorPastItsFirstOpening()) << "no X display";

    host->chooseProgram (rockArrangement);
    EXPECT_TRUE (host->serveUntil ([&] { return countOf (Vst3TestHost::Call::performEdit, aux1LevelOfChannel1) > 0
                                                 && countOf (Vst3TestHost::Call::performEdit, panOfChannel5) > 0; }, waitMs))
        << "the strips' rows reached the host";
    letEverythingSettle();

    for (auto& call : host->handlerCalls())
        EXPECT_NE (call.call, Vst3TestHost::Call::beginEdit) << describe (call);

    EXPECT_TRUE (callsOffTheHostsThread().isEmpty()) << callsOffTheHostsThread().joinIntoString (", ");
    host->closeEditor();
}

// With the editor open, APPLY on the bank page of the library manager makes
// another arrangement current: the host's Program parameter follows, told on
// the host's own thread as an edit of that parameter, and shows the
// arrangement's name, as a DAW's preset box would.
TEST_F (HostCallThreadsTest, WithTheWindowOpenApplyOnTheBankPageMovesTheHostsProgram)
{
    constexpr int hipHop = 1;
    ASSERT_TRUE (openEditorPastItsFirstOpening()) << "no X display";
    ASSERT_NE (host->programShown().value * 63.0, (double) hipHop) << "a fresh instance shows another";

    auto* settings = findOnDesktop<AppSetBarBut>();
    ASSERT_NE (settings, nullptr);
    ASSERT_TRUE (clickScreenAt (settings->getScreenBounds().getCentre())) << "no XTEST on this display";

    Lib_Manager_Win* manager = nullptr;
    ASSERT_TRUE (host->serveUntil ([&]
    {
        manager = findOnDesktop<Lib_Manager_Win>();
        return manager != nullptr && manager->isShowing() && manager->content->bankPage != nullptr;
    }, waitMs)) << "the library manager opened on the bank page";

    auto& page = *manager->content->bankPage;
    host->serveFor (300);
    ASSERT_TRUE (clickScreenAt (page.list->getScreenPosition() + juce::Point<int> (100, hipHop * page.list->rowHeight + 10)));
    ASSERT_TRUE (host->serveUntil ([&] { return page.list->selectedEntry == hipHop && page.button (Plugin_Bank::apply)->isShowing(); }, waitMs))
        << "Hip Hop selected";

    host->forgetHandlerCalls();
    ASSERT_TRUE (clickScreenAt (page.button (Plugin_Bank::apply)->getScreenBounds().getCentre()));

    EXPECT_TRUE (host->serveUntil ([&] { return std::abs (host->programShown().value * 63.0 - hipHop) < 1.0e-6; }, waitMs))
        << "the host's program is Hip Hop, not " << host->programShown().value * 63.0;
    EXPECT_EQ (host->programShown().text.trim(), "Hip Hop");
    EXPECT_GE (countOf (Vst3TestHost::Call::performEdit, host->programParameterId()), 1);
    letEverythingSettle();
    EXPECT_TRUE (callsOffTheHostsThread().isEmpty()) << callsOffTheHostsThread().joinIntoString (", ");

    host->closeEditor();
}
