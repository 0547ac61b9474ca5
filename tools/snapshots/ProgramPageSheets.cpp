// The program page in the editor window of 1028 x 730, in PROGRAM mode under
// the mixer's strip of name slots: the organ face, the synth face and the
// program browser over the page, each on a factory program of the run, the
// browser also with the keyboard up; and the page in the widest window, low and tall.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/EditorCode.h"
#include "editor/MainComp.h"
#include "pages/PrgSelClass.h"
#include "parameters/ParamTypes.h"
#include "support/MouseDriver.h"

namespace
{
    constexpr int pageChannel = 0;

    // The first factory program that passes the test, or 0.
    template <typename Test>
    int firstProgram (VelmarAudioProcessor& processor, Test&& test)
    {
        const auto& programs = processor.controller.objects.programBank->bankStore;

        for (int id = 1; id < 8192; ++id)
            if (test (ProgramPageLayout::readProgramLook (programs, id)))
                return id;

        return 0;
    }

    int firstOrganProgram (VelmarAudioProcessor& processor)
    {
        return firstProgram (processor, [] (auto look) { return look.organ; });
    }

    // PROGRAM pressed with the program on the channel, and what the editor does
    // with the page's list word and the refresh 50 ms later done at once.
    PrgSelClass& openProgramPage (MainComp& content, int programId)
    {
        content.controller.currentChannel = pageChannel + 1;
        content.controller.paramValue.set (ParamRowNumber::strip (pageChannel, ParamRowNumber::program), programId);
        content.setMode (1);

        auto& page = *content.programPage;
        page.browser->programList->dispatchPendingMessages();
        content.handleUpdateNowIfNeeded();
        page.timerCallback();
        return page;
    }

    void drawOrganFace (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        const int organ = firstOrganProgram (sheet.processor);

        addEditorView (sheet, "PROGRAM: the organ face of factory program " + juce::String (organ)
                                + ", the pointer on the 16' drawbar", 1028, 730, [organ] (MainComp& content)
        {
            auto& page = openProgramPage (content, organ);
            MouseDriver (*page.controls[ProgramPageLayout::firstDrawbarSlot]).enter();
        });
    }

    void drawSynthFace (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        const int synth = firstProgram (sheet.processor, [] (auto look) { return look.category == 7 && ! look.organ; });

        addEditorView (sheet, "PROGRAM: the synth face of factory program " + juce::String (synth) + " (SYNTH)",
                       1028, 730, [synth] (MainComp& content) { openProgramPage (content, synth); });
    }

    // The widest window, low and tall: the strip of name slots stands where the page does.
    void drawWideWindows (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        const int synth = firstProgram (sheet.processor, [] (auto look) { return look.category == 7 && ! look.organ; });

        for (const int height : { 464, 800 })
            addEditorView (sheet, "PROGRAM in a wide window: factory program " + juce::String (synth), 1233, height,
                           [synth] (MainComp& content) { openProgramPage (content, synth); });
    }

    void drawBrowser (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        const int organ = firstOrganProgram (sheet.processor);

        addEditorView (sheet, "The program browser over the page: ORGAN chosen, 12 typed", 1028, 730, [organ] (MainComp& content)
        {
            auto& page = openProgramPage (content, organ);
            auto& browser = *page.browser;
            page.openBrowser();

            for (auto* button : { browser.categoryButtons[4], browser.keypadButtons[0], browser.keypadButtons[1] })
                button->notifyListeners();
        });

        // The browser lies over the keys, its CLOSE in view.
        for (const auto window : { juce::Point<int> (1028, 730), juce::Point<int> (VelmarAudioProcessorEditor::minWidth,
                                                                                   VelmarAudioProcessorEditor::minHeight) })
            addEditorView (sheet, "KEYS on, then the program display pressed: the browser over the keys", window.x, window.y,
                           [organ] (MainComp& content)
            {
                content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
                openProgramPage (content, organ).openBrowser();
            });

        sheet.processor.controller.keyboardShown = false;
    }
}

static const SheetRegistration organFace ("program-organ", drawOrganFace);
static const SheetRegistration synthFace ("program-synth", drawSynthFace);
static const SheetRegistration browserOpen ("program-browser", drawBrowser);
static const SheetRegistration wideWindows ("program-wide", drawWideWindows);
