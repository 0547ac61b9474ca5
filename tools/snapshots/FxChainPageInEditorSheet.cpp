// The FX chain page in the editor window of 1028 x 730, as it opens for a
// channel's slot over the factory FX chains, then narrowed to a category with
// a chain shown (not applied), and once more with the keyboard up.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/MainComp.h"
#include "pages/FxcSelClass.h"

namespace
{
    // Channel index 4 appears as channel 5 in the labels. Slot 12 is the factory chain that the
    // AUX 1 slot opens on.
    constexpr int channel = 4, slotChain = 12;

    // Searches the keypad buttons, then the category buttons, and notifies the listeners of the
    // first button whose caption matches. Nothing happens when no caption matches.
    void press (FxcSelClass& page, const juce::String& caption)
    {
        for (auto* buttons : { &page.keypadButtons, &page.categoryButtons })
            for (auto* button : *buttons)
                if (button->caption == caption)
                    return button->notifyListeners();
    }

    void openAux1 (MainComp& content)
    {
        content.showPanel (0, true, PageObjectType::aux1FxChain, channel, slotChain);
    }

    void drawFxChainViews (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        controller.splashShown = true;

        addEditorView (sheet, "FX chain page: AUX 1 of channel 5 on factory chain 12", 1028, 730, openAux1);

        // A page of its own, outside the editor, is filled for the same channel and slot. This
        // lets its display be captured alone at scale 2.
        FxcSelClass page (controller);
        page.listChains (channel, PageObjectType::aux1FxChain);
        page.showForSlot (channel, PageObjectType::aux1FxChain, 0, 0, 996, 646, slotChain);
        sheet.section ("FX chain display");
        sheet.add ("close up", *page.lcd, 2);

        addEditorView (sheet, "FX chain page: \"Reverb\" pressed, the first reverb chain shown", 1028, 730,
                       [] (MainComp& content)
        {
            openAux1 (content);
            auto& page = *content.fxChainPage;
            press (page, "Reverb");

            // The category may list no chains, so the first row is selected only when one exists.
            if (! page.grid->rows.isEmpty())
                page.grid->selectId (page.grid->rows.getFirst(), false);

            // The grid's pending messages are dispatched first, then the page's, so the selection
            // has reached the page before the capture.
            page.grid->dispatchPendingMessages();
            page.dispatchPendingMessages();
        });

        addEditorView (sheet, "FX chain page with the keyboard up: the page over the keys, its CLOSE in view", 1028, 730,
                       [] (MainComp& content)
        {
            // The keyboard goes up before the page opens, so the page is shown over it.
            content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
            openAux1 (content);
        });

        // Cleared so that the keyboard from the last view does not carry on into later editors.
        controller.keyboardShown = false;
    }
}

static const SheetRegistration registration ("editor-fx-chain", drawFxChainViews);
