// The six selector pages of objects in the editor window of 1028 x 730, each
// opened as the editor's showPanel opens it, over a small store of its type.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"
#include "objects/ObjectTypeCode.h"
#include "pages/SelectorStoreFixture.h"
#include "support/MouseDriver.h"

namespace
{
    // Describes one view: pageType and selectedId go to showPanel, storeType picks both the store
    // and the object type the objects are loaded as, typed is pressed on the keypad, and
    // blankFilterLit presses filterButtons[0].
    struct SelectorView
    {
        const char* label;
        int pageType, storeType, selectedId;
        std::map<int, juce::String> objects;
        const char* typed;        // keys pressed after opening
        bool blankFilterLit;
    };

    // Each element becomes its own editor view, with its store filled just before that view is
    // added.
    const SelectorView views[]
    {
        { "keymaps, 5 selected", 133, ObjectTypeCode::keymap, 5,
          { { 1, "Equal" }, { 3, "Stretched Piano" }, { 5, "Drum Split" }, { 9, "Bass Below C3" }, { 4100, "My Keymap" } },
          "", false },
        { "algorithms, 12 typed on the keypad", 787, ObjectTypeCode::alg, 2,
          { { 1, "Two Stacks" }, { 2, "Three Carriers" }, { 7, "Ring Pair" }, { 12, "Feedback Loop" } }, "12", false },
        { "intonation tables, the factory filter lit", 103, ObjectTypeCode::intonationTable, 2,
          { { 1, "Pure Major" }, { 2, "Werckmeister III" }, { 3, "Arabic Rast" }, { 4097, "User Tuning" } }, "", true },
        { "shift patterns", 163, ObjectTypeCode::shiftPattern, 4,
          { { 1, "Octave Up" }, { 2, "Fifth" }, { 4, "Minor Chord" }, { 6, "Cluster" } }, "", false },
        { "velocity patterns", 164, ObjectTypeCode::velocityPattern, 1,
          { { 1, "Soft Curve" }, { 2, "Hard Curve" }, { 3, "Fixed 100" } }, "", false },
        { "songs, the display higher and further left", 112, ObjectTypeCode::song, 3,
          { { 1, "Opening" }, { 3, "Ballad in F" }, { 8, "Encore" } }, "", false },
    };

    // Presses every keypad button whose caption is the digit; a digit with no such button presses
    // nothing.
    void pressKey (ObjectSelectorPage& page, juce::juce_wchar digit)
    {
        for (auto* key : page.keypadButtons)
            if (key->caption == juce::String::charToString (digit))
                MouseDriver (*key).click (5, 5);
    }

    void drawSelectorPages (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        controller.splashShown = true;

        for (const auto& view : views)
        {
            // The store is filled before addEditorView, so the page finds these objects when it
            // opens.
            loadNamedObjects (*controller.objects.storeForType (view.storeType), view.storeType, view.objects);

            // The lambda holds view by reference; views is a namespace-scope array, so the
            // reference stays valid whenever the lambda runs.
            addEditorView (sheet, juce::String ("Selector page of ") + view.label, 1028, 730, [&view] (MainComp& content)
            {
                content.showPanel (0, true, view.pageType, 0, view.selectedId);
                ObjectSelectorPage* page = nullptr;

                // When several shown selector pages are children, the last one found is used; with
                // none, the view is left as showPanel opened it.
                for (auto* child : content.getChildren())
                    if (auto* selector = dynamic_cast<ObjectSelectorPage*> (child); selector != nullptr && selector->shown)
                        page = selector;

                if (page == nullptr)
                    return;

                if (view.blankFilterLit)
                    MouseDriver (*page->filterButtons[0]).click (5, 5);

                // A typed string of "12" presses the 1 key and then the 2 key.
                for (auto digit : juce::String (view.typed))
                    pressKey (*page, digit);
            });
        }
    }
}

static const SheetRegistration selectorPages ("editor-selector-pages", drawSelectorPages);
