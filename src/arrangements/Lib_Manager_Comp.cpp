/*
 * Builds the library manager window's content: DONE and the two tab buttons, the window tools, a
 * note player, and the page of the chosen tab. The page area is laid out by pageBounds in resized.
 * Choosing a tab destroys the other page and creates the chosen one if it is not there yet, so at
 * most one page exists at a time. Presses in the header drag the host window, and the tools close
 * it, toggle full screen or minimise it. Closing sets eventCode to closed and broadcasts a change.
 * Keys go to a page's open dialog first; otherwise Escape closes the window.
 */
#include "arrangements/Lib_Manager_Comp.h"

#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/LibraryFile.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"

namespace
{
    const juce::Colour contentColour (0xff373535), headerColour (0xff0a0a0a), titleColour (0xffede9e9);
    const juce::Colour keyPlayerBackground (0x000a0a0a);
    const juce::Rectangle<int> keyPlayerBounds (100, 4, 200, 20);
    const juce::Rectangle<int> toolsBounds (2, 3, 54, 22);
    constexpr int tabsY = 22, bankTabX = 20, libraryTabX = 130;
    constexpr int pageTop = 50, pageBottomMargin = 92;
    constexpr int doneRightInset = 120, doneBottomInset = 40;
    constexpr int buildWidth = 500;

    enum ButtonIndex { doneButton, bankTabButton, libraryTabButton };
}

Lib_Manager_Comp::Lib_Manager_Comp (VelmarAudioProcessor& p)
    : processor (p), keyPlayer (&p.controller)
{
    // The buttons are added in the order DONE, PRESET BANK, LIBRARY. ButtonIndex relies on that
    // order.
    for (auto [caption, id] : { std::pair<const char*, int> { "DONE", done }, { "PRESET BANK", bankTab }, { "LIBRARY", libraryTab } })
        addChildComponent (buttons.add (new LibBut (caption, id)));

    for (auto* button : buttons)
    {
        button->setVisible (true);
        button->addListener (this);
    }

    addAndMakeVisible (tools);
    tools.addListener (this);

    // The size is set before the first page is made, so resized gives that page real bounds. At
    // 500 x 620 the page is 500 x 528 at y = 50.
    setSize (buildWidth, openHeight);
    // This goes through libButClicked with bankTab, which builds the bank page.
    buttons[bankTabButton]->notifyListeners();

    keyPlayer.backgroundColour = keyPlayerBackground;
    keyPlayer.textColour = juce::Colours::white;
    addAndMakeVisible (keyPlayer);
    keyPlayer.setBounds (keyPlayerBounds);
}

// The pages go first: the library page writes its file as it goes.
Lib_Manager_Comp::~Lib_Manager_Comp()
{
    libraryPage.reset();
    bankPage.reset();
}

juce::Rectangle<int> Lib_Manager_Comp::pageBounds() const
{
    // At a height of 620 the page ends at 50 + 528 = 578, just above DONE at 620 - 40 = 580.
    return { 0, pageTop, getWidth(), getHeight() - pageBottomMargin };
}

void Lib_Manager_Comp::showBankPage()
{
    // The library page is destroyed before the bank page is made, so it has finished with its file
    // by then.
    libraryPage.reset();

    if (bankPage != nullptr)
    {
        resized();
        return;
    }

    bankPage = std::make_unique<Plugin_Bank> (processor);
    showPage (*bankPage, "PRESET BANK");
}

void Lib_Manager_Comp::showLibraryPage()
{
    bankPage.reset();

    if (libraryPage != nullptr)
    {
        resized();
        return;
    }

    // Each return to this tab after the bank page builds a new page on the library file, so the
    // earlier page's selection does not carry over.
    libraryPage = std::make_unique<LibClass> (processor, getLibraryFile());
    showPage (*libraryPage, "LIBRARY");
}

void Lib_Manager_Comp::showPage (juce::Component& page, const juce::String& name)
{
    addAndMakeVisible (page);
    pageName = name;
    repaint();
    resized();
}

//==============================================================================
void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll (contentColour);
    g.setColour (headerColour);
    // The header band runs from y = 4 to 24, and the title is centred in it.
    g.fillRect (0, headerY, w, headerHeight);

    g.setColour (titleColour);
    g.setFont (juce::Font (15.0f));
    g.drawText ("ZT6 CHANNELS ARRANGEMENTS: " + pageName, 0, headerY, w, headerHeight, juce::Justification::centred, true);
}

void Lib_Manager_Comp::resized()
{
    const int w = getWidth(), h = getHeight();
    tools.setBounds (toolsBounds);

    if (bankPage != nullptr)
        bankPage->setBounds (pageBounds());

    if (libraryPage != nullptr)
        libraryPage->setBounds (pageBounds());

    // DONE stays anchored to the bottom right. At 900 x 620 it sits at (780, 580).
    buttons[bankTabButton]->setBounds (bankTabX, tabsY, LibBut::placedWidth, LibBut::placedHeight);
    buttons[libraryTabButton]->setBounds (libraryTabX, tabsY, LibBut::placedWidth, LibBut::placedHeight);
    buttons[doneButton]->setBounds (w - doneRightInset, h - doneBottomInset, LibBut::placedWidth, LibBut::placedHeight);

    for (auto* button : buttons)
        button->repaint();
}

//==============================================================================
// The header shows the move cursor. The framework's dragging hand would be the
// natural choice, but on Linux it is decoded from a built-in GIF whose reader
// indexes outside its table (an out-of-bounds read the sanitizer reports).
void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    // The test uses content coordinates, the same zone that mouseDown uses to start a drag.
    setMouseCursor (e.y <= dragZoneBottom ? juce::MouseCursor::UpDownLeftRightResizeCursor : juce::MouseCursor::NormalCursor);
}

// The press is kept where it lies in the window, which may show the content
// drawn smaller.
void Lib_Manager_Comp::mouseDown (const juce::MouseEvent& e)
{
    // Without a window the press falls back to content coordinates, but mouseDrag then does
    // nothing.
    const auto inWindow = window != nullptr ? e.getEventRelativeTo (window).getPosition() : e.getPosition();
    downX = inWindow.x;
    downY = inWindow.y;
    dragging = e.y <= dragZoneBottom;
}

// The content moves with the window, so the press point stays under the pointer.
void Lib_Manager_Comp::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || window == nullptr)
        return;

    const auto inWindow = e.getEventRelativeTo (window).getPosition();
    // A press at window point (100, 10) dragged to (130, 15) moves the window by (30, 5). Because
    // the window moves with the pointer, the next event is measured from the same press point
    // again, and the offsets do not pile up.
    window->setBounds (window->getX() + inWindow.x - downX, window->getY() + inWindow.y - downY,
                       window->getWidth(), window->getHeight());
}

void Lib_Manager_Comp::winToolClicked (int tool)
{
    switch (tool)
    {
        case EditorCode::closeWindow:
            close();
            break;

        case EditorCode::fullScreenWindow:
            // The window pointer is set only after construction by the window that owns this
            // content, so each tool checks it for null.
            if (window != nullptr)
                window->setFullScreen (! window->isFullScreen());
            break;

        case EditorCode::minimiseWindow:
            if (window != nullptr)
                window->setMinimised (true);
            break;

        default:
            break;
    }
}

void Lib_Manager_Comp::libButClicked (LibBut*, int id)
{
    switch (id)
    {
        case bankTab:    showBankPage(); break;
        case libraryTab: showLibraryPage(); break;
        case done:       close(); break;
        default:         break;
    }
}

juce::Component* Lib_Manager_Comp::openDialog() const
{
    // Both pages are cast to ArrangementPage so they fit in one initializer list. A dialog counts
    // only while it is visible.
    for (const ArrangementPage* page : { static_cast<const ArrangementPage*> (bankPage.get()),
                                         static_cast<const ArrangementPage*> (libraryPage.get()) })
        if (page != nullptr && page->dialog != nullptr && page->dialog->isVisible())
            return page->dialog.get();

    return nullptr;
}

bool Lib_Manager_Comp::keyPressed (const juce::KeyPress& key)
{
    // Whatever the dialog answers is returned as is, so Escape pressed in a question never also
    // closes the window.
    if (auto* dialog = openDialog())
        return dialog->keyPressed (key);

    // Every other key returns false, so other key handlers can still receive it.
    if (key != juce::KeyPress::escapeKey)
        return false;

    close();
    return true;
}

void Lib_Manager_Comp::close()
{
    // eventCode is set before the broadcast because listeners read it when the message arrives.
    eventCode = closed;
    sendChangeMessage();
}
