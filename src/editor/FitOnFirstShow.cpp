#include "editor/FitOnFirstShow.h"

#include "editor/WindowOnScreen.h"

FitOnFirstShow::FitOnFirstShow (juce::Component& contentToFit, juce::Point<int> smallest)
    : content (contentToFit), smallestContent (smallest)
{
    content.addComponentListener (this);
    componentParentHierarchyChanged (content);
}

FitOnFirstShow::~FitOnFirstShow()
{
    watch (nullptr);
    content.removeComponentListener (this);
}

void FitOnFirstShow::watch (juce::Component* newWindow)
{
    if (window == newWindow)
        return;

    if (window != nullptr)
        window->removeComponentListener (this);

    window = newWindow;

    if (window != nullptr)
        window->addComponentListener (this);
}

void FitOnFirstShow::componentParentHierarchyChanged (juce::Component&)
{
    auto* topLevel = content.getTopLevelComponent();
    watch (topLevel != &content && topLevel->isOnDesktop() ? topLevel : nullptr);
}

// The framework tells a window's listeners that it shows before it has the
// window system show it.
void FitOnFirstShow::componentVisibilityChanged (juce::Component& changed)
{
    if (fitted || &changed != window.getComponent() || ! changed.isVisible())
        return;

    fitted = true;
    WindowOnScreen::fit (changed, content, smallestContent);
}
