#include "arrangements/Lib_Manager_Win.h"

#include "core/VelmarAudioProcessorEditor.h"
#include "editor/EditorCode.h"
#include "editor/WindowOnScreen.h"
#include "kit/DesignScale.h"

Lib_Manager_Win::Lib_Manager_Win (VelmarAudioProcessor& processor)
    : juce::DocumentWindow ({}, juce::Colours::black, 0, true)
{
    setTitleBarHeight (0);

    content = new Lib_Manager_Comp (processor);
    setContentOwned (content, false);
    content->window = this;

    // On a screen smaller than that, as large as fits, no smaller than the editor may be.
    centreWithSize (Lib_Manager_Comp::openWidth, Lib_Manager_Comp::openHeight);

    if (const auto area = WindowOnScreen::usableAreaFor (getBounds()); ! area.isEmpty())
        setBounds (WindowOnScreen::fittedBounds (getBounds(), {}, { VelmarAudioProcessorEditor::minWidth, VelmarAudioProcessorEditor::minHeight },
                                                 area));
}

// A window smaller than the content's design shows it drawn smaller, whole.
void Lib_Manager_Win::resized()
{
    if (content != nullptr)
        showAtDesignScale (*content, getWidth(), getHeight(), Lib_Manager_Comp::openWidth, Lib_Manager_Comp::openHeight);
}

// The content, and with it the page (the library page writes its file), goes
// before the window is torn down.
Lib_Manager_Win::~Lib_Manager_Win()
{
    clearContentComponent();
}

void Lib_Manager_Win::showOnTop()
{
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (true);
    keyboard.take (content->keyPlayer);
}

void Lib_Manager_Win::bringToFront()
{
    setAlwaysOnTop (false);
    setAlwaysOnTop (true);
    setVisible (false);
    setVisible (true);
    keyboard.take (content->keyPlayer);
}

void Lib_Manager_Win::closeButtonPressed()
{
    content->winToolClicked (EditorCode::closeWindow);
}
