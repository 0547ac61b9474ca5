#pragma once

#include <memory>
#include <juce_gui_basics/juce_gui_basics.h>

class StsBut;

// The dark box of the write dialog's rename panel. It owns the children it is
// given and deletes them with itself.
class RenameCnt : public juce::Component
{
public:
    RenameCnt() = default;

    // Adds the child, visible, and keeps it until the box goes.
    template <typename ChildType>
    ChildType& adopt (std::unique_ptr<ChildType> child)
    {
        auto& added = *child;
        addAndMakeVisible (added);
        ownedChildren.add (child.release());
        return added;
    }

    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    juce::OwnedArray<juce::Component> ownedChildren;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};

// The rename panel as the write dialog opens it, 216 x 46: a one-line editor
// holding what the instrument keeps of the name's first 16 characters (and
// taking no more), an "OK" button (1111) and a "Cancel" button (1113).
struct RenamePanel
{
    static constexpr int longestName = 16;
    static constexpr int okId = 1111;
    static constexpr int cancelId = 1113;

    explicit RenamePanel (const juce::String& name);

    std::unique_ptr<RenameCnt> box;
    juce::TextEditor* editor = nullptr;
    StsBut* okButton = nullptr;
    StsBut* cancelButton = nullptr;
};
