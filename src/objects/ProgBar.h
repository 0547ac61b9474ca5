#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsBut.h"
#include "objects/TransferMessages.h"

class MidiCntrState;
class FIFO_Class;

// The progress panel and the transfer loop: reads a range of objects (or the
// one object a single fetch asked for) from the instrument into the stores.
// For each ID it asks for the size and name, then for the data in chunks of at
// most TransferChunkSize bytes, and replaces the slot of that ID once the
// object is whole. One request is outstanding at a time; the replies arrive
// through the transfer mailbox. Message thread only.
//
// The owner listens to cancelButton: the panel calls CANCEL's listeners itself
// when a range ends, from inside its reply handling, so an owner deletes the
// panel only after that call has returned.
class ProgBar : public juce::Component,
                public juce::ChangeListener,
                public stsbutListener,
                public juce::Timer
{
public:
    ProgBar (MidiCntrState* controller, int width, int height);
    ~ProgBar() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsbutClicked (StsBut* button, int id) override;

    // Escape answers as CANCEL (or the OK under a message) does, Return as
    // START, or as that OK; the ID fields hand both keys on to here.
    bool keyPressed (const juce::KeyPress&) override;

    // A request has gone unanswered for replyTimeoutMs: the transfer ends,
    // its status line saying so; a range's CANCEL becomes OK.
    void timerCallback() override;

    // Prepares the panel for a type and direction, or (single = 1) for a single
    // fetch, with nothing shown but the title, the status text and the bar,
    // which the owner places. The bar's track is its full width. A range's
    // From field takes the keyboard with its number selected, as each ID
    // field selects its number whenever it takes the keyboard: typing
    // replaces the number rather than adding to it.
    //
    // A range's title and status line keep the size they are designed at on
    // the screen: in a window drawn smaller they are laid out larger by the
    // inverse of its scale, so its messages stay legible.
    void setMode (int type, int mode, int single);

    // Reads From and To from their fields and starts the range. A field that
    // holds no number, or one outside the IDs of the type (To from From on),
    // is told on the status line with its range, and nothing starts.
    void startTransfer();

    // The info request for id, or, past the range's last ID, the end of the range.
    void requestObject (int type, int id);
    void requestChunk (int offset, int length);
    void showProgress();

    static juce::String typeName (int type);

    void processTransferMessage (const juce::MemoryBlock& message);
    void handleObjectReply (const juce::MemoryBlock& message);

    // Longer than the largest chunk needs on a 31250-baud cable (about 0.8 s).
    static constexpr int replyTimeoutMs = 5000;
    static constexpr int defaultFirstId = 4096, defaultLastId = 8191;

    MidiCntrState* const controller;
    juce::String objectName;
    juce::MemoryBlock nameBlock;
    int mode = TransferDirection::receive;
    int objectType = 0;
    int fromId = 0;
    int toId = 0;
    StsBut* cancelButton = nullptr;
    StsBut* startButton = nullptr;
    const int barWidth = 384;
    const int originX = 400, originY = 300;
    juce::TextButton* barFill = nullptr;
    juce::Label* statusLabel = nullptr;
    juce::TextButton* barTrack = nullptr;
    juce::TextEditor* fromEditor = nullptr;
    juce::TextEditor* toEditor = nullptr;
    juce::Label* fromLabel = nullptr;
    juce::Label* toLabel = nullptr;
    juce::Label* titleLabel = nullptr;

    // Whether the single fetch under way stored the object it asked for, and
    // whether the fetch or range ended because the instrument did not answer.
    bool fetchedObjectStored = false;
    bool unanswered = false;

private:
    FIFO_Class& mailbox() const;
    bool holdsNumberWithin (juce::TextEditor& field, const juce::String& name, int lowest, int highest);
    void sendRequest (const juce::MemoryBlock& payload);

    void handleInfo (const TransferReply& reply);
    void handleChunk (const TransferReply& reply);
    void handleNack (const TransferReply& reply);
    bool isForPendingObject (const TransferReply& reply) const;
    bool isChunkAskedFor (const TransferReply& reply) const;
    bool holdsWholeObject (const TransferReply& reply) const;
    void storeObject (const juce::MemoryBlock& whole);

    // The object is done with, stored or not: the next ID, or the end of a single fetch.
    void moveOn();

    // The current object is not stored; the status line names it.
    void rejectObject (const juce::String& reason);

    void endFetch();
    void endRange();
    juce::String noAnswerText() const;

    float textEnlargement() const;
    void fitTextsToScreen();
    void placeTexts (float enlargement);

    int requestedLength = 0;
    bool showsRange = false;
    float placedEnlargement = 1.0f;

    // The objects the range under way has stored so far.
    int objectsStored = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
