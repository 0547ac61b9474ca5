#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "objects/BankStore.h"

// The store of one object type: its bank store and nothing else of its own.
// Never shown, never broadcasts.
class ObjectTypeStore : public juce::Component,
                        public juce::ChangeBroadcaster
{
public:
    BankStore bankStore;
};

// The types the plug-in names but keeps no bank of: no image is ever loaded
// into them, so every slot reads empty and replacing a slot changes nothing.
class ObjKeyMapClass   : public ObjectTypeStore {};
class ObjArpClass      : public ObjectTypeStore {};
class ObjPatIntClass   : public ObjectTypeStore {};
class ObjPatShiftClass : public ObjectTypeStore {};
class ObjPatVelClass   : public ObjectTypeStore {};
class ObjAlgClass      : public ObjectTypeStore {};
class ObjSampleClass   : public ObjectTypeStore {};
class ObjSongClass     : public ObjectTypeStore {};
