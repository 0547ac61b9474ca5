#pragma once

// The processor's side of the controller: registered in MidiCntrState::cables.
class stateCable
{
public:
    virtual ~stateCable() = default;
    virtual void parameterChanged (int kind, int row, int value) = 0;
};

// The editor's side of the controller. Called on any thread; must return at once.
class stateListener
{
public:
    virtual ~stateListener() = default;
    virtual void stateChanged() = 0;
};
