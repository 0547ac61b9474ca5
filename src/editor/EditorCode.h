#pragma once

// The editor's ids of commands, buttons and pages. One number can mean
// different things in different places (122 is a window tool and a page);
// the context decides.
namespace EditorCode
{
    enum : int
    {
        // Bar tabs and the settings button.
        midiTab        = 77,
        barDragged     = 123,
        libraryManager = 128,
        programTab     = 301,
        multiTab       = 302,
        mixerTab       = 816,
        controlsTab    = 817,
        aboutTab       = 888,
        keysTab        = 967,

        // Pages, as MainComp::showPanel and the controller's page record know them.
        aboutPage      = 102,
        keyboardPanel  = 105,
        controlsPage   = 111,
        mixerPage      = 113,
        programPage    = 122,
        setupPage      = 123,
        algorithmSelector = 116, keymapSelector = 118, intonationSelector = 119,
        shiftSelector = 120, velocitySelector = 121, songSelector = 124,

        // Window tools.
        minimiseWindow   = 120,
        fullScreenWindow = 121,
        closeWindow      = 122,

        // Dialog and library manager buttons.
        dialogClose         = 1111,
        libraryManagerClose = 1113
    };
}

// The kind of object a page shows or one of its words carries.
namespace PageObjectType
{
    enum : int
    {
        insertFxChain    = 0,
        aux1FxChain      = 3,
        aux2FxChain      = 6,
        program          = 11,
        intonationTable  = 103,
        song             = 112,
        setup            = 114,
        keymap           = 133,
        shiftPattern     = 163,
        velocityPattern  = 164,
        algorithm        = 787
    };

    constexpr bool isFxChainSlot (int type) noexcept
    {
        return type == insertFxChain || type == aux1FxChain || type == aux2FxChain;
    }
}
