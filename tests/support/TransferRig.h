#pragma once

#include "kit/StsBut.h"
#include "objects/ProgBar.h"
#include "support/ByteList.h"
#include "support/ControllerRig.h"

// Records the calls a button's listeners get.
struct ButtonRecorder : stsbutListener
{
    void stsbutClicked (StsBut*, int id) override { ids.push_back (id); }
    std::vector<int> ids;
};

// An object request as the instrument received it.
struct ObjectRequest
{
    int subCommand = 0, type = 0, id = 0, offset = 0, length = 0;

    bool operator== (const ObjectRequest& other) const
    {
        return subCommand == other.subCommand && type == other.type && id == other.id
                && offset == other.offset && length == other.length;
    }
};

std::ostream& operator<< (std::ostream& out, const ObjectRequest& request);

ObjectRequest infoRequest (int type, int id);
ObjectRequest chunkRequest (int type, int id, int offset, int length);

// The object transfer requests among the messages the instrument received.
std::vector<ObjectRequest> objectRequests (const InstrumentRig& rig);

// A reply as the transfer mailbox holds it: the message without its F0.
juce::MemoryBlock asMailboxMessage (const juce::MidiMessage& message);

// Object bytes that differ from one position and one seed to the next.
juce::MemoryBlock objectBytes (int size, int seed);

// Receives the objects firstId..lastId of a type from the instrument through a
// receive panel, as a musician would; false when the transfer does not end.
bool receiveObjects (MidiCntrState& controller, int type, int firstId, int lastId);
