#pragma once

#include "arrangements/LibBut.h"
#include "arrangements/LibClass.h"
#include "arrangements/Plugin_Bank.h"
#include "editor/EditorListeners.h"
#include "editor/WinMovCan.h"
#include "performance/KeyPlayClass.h"
#include "performance/KeysToPlayer.h"

class Lib_Manager_Win;
class VelmarAudioProcessor;

// The content of the library manager window: a header strip with the title,
// the close control and a computer-keyboard note player (the header also
// drags the window), the PRESET BANK and LIBRARY tabs, the page of the tab
// chosen (only one page exists at a time) and DONE. DONE, the close
// control and Escape set eventCode to 1113 and send a change message, on
// which the editor deletes the window.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public juce::ChangeBroadcaster,
                         public winToolListener
{
public:
    enum Code : int
    {
        done       = 1201,
        libraryTab = 1217,
        bankTab    = 1218,
        closed     = 1113
    };

    // Builds the content, opening on the bank page.
    explicit Lib_Manager_Comp (VelmarAudioProcessor&);
    ~Lib_Manager_Comp() override;

    // Switches to a page; the one already shown keeps its state.
    void showBankPage();
    void showLibraryPage();

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void winToolClicked (int tool) override;
    void libButClicked (LibBut* button, int id) override;

    // Escape closes the window as its close control does; while a page asks
    // a question, the keys are the question's.
    bool keyPressed (const juce::KeyPress&) override;

    // The question a page asks, while it shows; none otherwise.
    juce::Component* openDialog() const;

    // The page's area: below the tabs, above DONE.
    juce::Rectangle<int> pageBounds() const;

    static constexpr int openWidth = 900, openHeight = 620;
    static constexpr int headerY = 4, headerHeight = 20, dragZoneBottom = 19;

    VelmarAudioProcessor& processor;
    KeyPlayClass keyPlayer;
    KeysToPlayer keysToPlayer { *this, keyPlayer, [this] { return openDialog(); } };
    juce::String pageName;
    int eventCode = 0;
    bool dragging = false;
    int downX = 0, downY = 0;             // the press, in the window's pixels
    Lib_Manager_Win* window = nullptr;
    WinMovCan tools { false, false };
    juce::OwnedArray<LibBut> buttons;     // DONE, PRESET BANK, LIBRARY
    std::unique_ptr<Plugin_Bank> bankPage;
    std::unique_ptr<LibClass> libraryPage;

private:
    void close();
    void showPage (juce::Component& page, const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
