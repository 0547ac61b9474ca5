#include "performance/KeysToPlayer.h"

#include "performance/KeyPlayClass.h"

namespace
{
    bool takesTyping (juce::Component* component)
    {
        return dynamic_cast<juce::TextInputTarget*> (component) != nullptr;
    }
}

KeysToPlayer::KeysToPlayer (juce::Component& playingArea, KeyPlayClass& areaPlayer,
                            std::function<juce::Component*()> dialogInTheArea)
    : juce::ComponentMovementWatcher (&playingArea), area (playingArea), player (areaPlayer),
      openDialog (std::move (dialogInTheArea))
{
    area.addKeyListener (this);
    juce::Desktop::getInstance().addFocusChangeListener (this);
    componentPeerChanged();
}

KeysToPlayer::~KeysToPlayer()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    area.removeKeyListener (this);

    if (frame != nullptr)
        frame->removeKeyListener (this);
}

void KeysToPlayer::componentPeerChanged()
{
    if (frame != nullptr)
        frame->removeKeyListener (this);

    auto* top = area.getTopLevelComponent();
    frame = top != &area ? top : nullptr;

    if (frame != nullptr)
        frame->addKeyListener (this);
}

// The player has had the key already when it holds the focus. A key the area
// left reaches the frame too: the player, which took no such key the first
// time, takes none the second. A key that reaches the frame while the focus
// rests outside the area has passed through none of it: the window system's
// news that a window has the keyboard hands the focus to the frame, and a key
// read with that news arrives before the player takes the focus back. The
// area answers it as it would have from the player.
bool KeysToPlayer::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == &player || takesTyping (focused))
        return false;

    if (openDialog() == nullptr && player.keyPressed (key))
        return true;

    return origin == frame && restsOutsideTheArea (focused) && area.keyPressed (key);
}

// Releases follow every key change, a text box's too: a note held before the
// box took the keyboard stops when its key comes up.
bool KeysToPlayer::keyStateChanged (bool isKeyDown, juce::Component*)
{
    return juce::Component::getCurrentlyFocusedComponent() != &player && player.keyStateChanged (isKeyDown);
}

void KeysToPlayer::globalFocusChanged (juce::Component* focused)
{
    auto* window = area.getPeer();

    if (window == nullptr || ! window->isFocused() || ! player.isShowing() || player.isCurrentlyBlockedByAnotherModalComponent())
        return;

    if (auto* dialog = openDialog())
        return keepInDialog (*dialog, focused);

    if (restsOutsideTheArea (focused))
        player.grabKeyboardFocus();
}

bool KeysToPlayer::restsOutsideTheArea (juce::Component* focused) const
{
    return focused == nullptr
           || (! area.isParentOf (focused) && focused != &area
               && focused->getTopLevelComponent() == area.getTopLevelComponent() && ! takesTyping (focused));
}

void KeysToPlayer::keepInDialog (juce::Component& dialog, juce::Component* focused)
{
    if (focused == &dialog || dialog.isParentOf (focused))
    {
        lastInDialog = focused;
        return;
    }

    const bool inThisWindow = focused == nullptr || focused->getTopLevelComponent() == area.getTopLevelComponent();

    if (! inThisWindow || ! dialog.isShowing())
        return;

    const bool backToLast = lastInDialog != nullptr && dialog.isParentOf (lastInDialog) && lastInDialog->isShowing();
    (backToLast ? *lastInDialog : dialog).grabKeyboardFocus();
}
