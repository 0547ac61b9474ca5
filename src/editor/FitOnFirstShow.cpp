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

// Fitted each time whoever made the window places it while it is hidden
// (the Standalone centres it once it holds the content), so that the window
// the screen first shows fits: the window system may show it before the
// window's own listeners hear that it shows.
void FitOnFirstShow::componentMovedOrResized (juce::Component& changed, bool, bool)
{
    if (! fitted && ! fitting && &changed == window.getComponent() && ! changed.isVisible())
        fit();
}

// Placed as it shows too, where it was placed after that.
void FitOnFirstShow::componentVisibilityChanged (juce::Component& changed)
{
    if (fitted || &changed != window.getComponent() || ! changed.isVisible())
        return;

    fit();
    fitted = true;
}

void FitOnFirstShow::fit()
{
    const juce::ScopedValueSetter<bool> inTheFit (fitting, true);
    WindowOnScreen::fit (*window, content, smallestContent);
}
