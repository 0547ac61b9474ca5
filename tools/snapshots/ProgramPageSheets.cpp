// The program page as an editor of 1028 x 730 places it (996 x 584): the organ
// face, the synth face and the program browser over the page, each with a
// factory program of the run's instance.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "pages/PrgSelClass.h"
#include "support/MouseDriver.h"

namespace
{
    constexpr int pageChannel = 0;
    constexpr int pageWidth = 1028 - 32, pageHeight = 730 - 146;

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

    struct ShownPage
    {
        ShownPage (VelmarAudioProcessor& processor, int programId) : page (processor)
        {
            processor.controller.selectProgram (programId, pageChannel);
            page.showForChannel (pageChannel, 16, 126, pageWidth, pageHeight);
            page.showProgram (pageChannel, programId);
        }

        PrgSelClass page;
    };

    void drawOrganFace (SnapshotSheet& sheet)
    {
        const int organ = firstProgram (sheet.processor, [] (auto look) { return look.organ; });
        ShownPage shown (sheet.processor, organ);

        // The pointer over the 16' drawbar names it under the display.
        MouseDriver (*shown.page.controls[ProgramPageLayout::firstDrawbarSlot]).enter();

        sheet.section ("Program page, organ face: factory program " + juce::String (organ) + ", the pointer on the 16' drawbar");
        sheet.add (juce::String (pageWidth) + " x " + juce::String (pageHeight), shown.page);
    }

    void drawSynthFace (SnapshotSheet& sheet)
    {
        const int synth = firstProgram (sheet.processor, [] (auto look) { return look.category == 7 && ! look.organ; });
        ShownPage shown (sheet.processor, synth);

        sheet.section ("Program page, synth face: factory program " + juce::String (synth) + " (SYNTH)");
        sheet.add (juce::String (pageWidth) + " x " + juce::String (pageHeight), shown.page);
    }

    void drawBrowser (SnapshotSheet& sheet)
    {
        const int organ = firstProgram (sheet.processor, [] (auto look) { return look.organ; });
        ShownPage shown (sheet.processor, organ);
        auto& page = shown.page;
        auto& browser = *page.browser;

        browser.programList->channel = pageChannel;
        browser.fillList (gridFilled, 0);
        browser.programList->selectId (organ, false);
        page.openBrowser();
        page.stsbutClicked (browser.categoryButtons[4], browser.categoryButtons[4]->id);

        for (auto* key : { browser.keypadButtons[0], browser.keypadButtons[1] })
            page.stsbutClicked (key, key->id);

        sheet.section ("Program browser over the page: ORGAN chosen, 12 typed");
        sheet.add (juce::String (pageWidth) + " x " + juce::String (pageHeight), page);
    }
}

static const SheetRegistration organFace ("program-organ", drawOrganFace);
static const SheetRegistration synthFace ("program-synth", drawSynthFace);
static const SheetRegistration browserOpen ("program-browser", drawBrowser);
