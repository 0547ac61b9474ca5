#include "objects/ProgBar.h"

#include <optional>

#include "core/MidiCntrState.h"
#include "kit/DialogKeys.h"
#include "kit/KitFont.h"
#include "kit/TextFieldFocus.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    constexpr int buttonId = 999;
    constexpr int barHeight = 24;

    // The title's and the status line's design sizes: their fonts, their boxes,
    // and how far above the bar the title's box ends and the status line's begins.
    constexpr float titleFontHeight = 18.0f, statusFontHeight = 16.0f;
    constexpr int textWidth = 440, textLineHeight = 24;
    constexpr int titleBaseAbove = 106, statusTopAbove = 100;

    juce::Label* makeLabel (juce::Component& parent, const juce::String& text, juce::Font font,
                            juce::Justification justification)
    {
        auto* label = new juce::Label ({}, text);
        label->setFont (font);
        label->setJustificationType (justification);
        label->setColour (juce::Label::textColourId, juce::Colours::white);
        parent.addAndMakeVisible (label);
        return label;
    }

    // The most digits an ID has: the largest is 8192.
    constexpr int longestId = 4;

    juce::TextEditor* makeIdEditor (juce::Component& parent)
    {
        auto* editor = new juce::TextEditor();
        editor->setMultiLine (false);
        editor->setInputRestrictions (longestId, "0123456789");
        editor->setFont (arialFont (18.0f));
        editor->setSelectAllWhenFocused (true);
        editor->setEscapeAndReturnKeysConsumed (false);
        parent.addAndMakeVisible (editor);
        return editor;
    }

    // The bar only shows how far a transfer is: Tab passes it by.
    juce::TextButton* makeBar (juce::Component& parent, juce::uint32 colour, juce::uint32 onColour)
    {
        auto* bar = new juce::TextButton();
        bar->setWantsKeyboardFocus (false);
        bar->setColour (juce::TextButton::buttonColourId, juce::Colour (colour));
        bar->setColour (juce::TextButton::buttonOnColourId, juce::Colour (onColour));
        parent.addAndMakeVisible (bar);
        return bar;
    }

    StsBut* makeButton (juce::Component& parent, const juce::String& caption)
    {
        auto* button = new StsBut (caption, buttonId, false, 20, 12.0f);
        parent.addAndMakeVisible (button);
        letTabReach (*button);
        return button;
    }

    // The largest IDs a range may start and end at, by type.
    struct RangeLimit { int from, to; };

    RangeLimit rangeLimitOf (int type)
    {
        if (type == ObjectTypeCode::fxChain)
            return { 8191, 8192 };

        return { 8190, 8191 };
    }

    // The number a field holds, or none when it holds anything else (nothing at all).
    std::optional<int> typedId (const juce::TextEditor& field)
    {
        const auto text = field.getText();

        if (text.isEmpty() || text.length() > longestId || ! text.containsOnly ("0123456789"))
            return std::nullopt;

        return text.getIntValue();
    }
}

ProgBar::ProgBar (MidiCntrState* owner, int width, int height) : controller (owner)
{
    setBounds (0, 0, width, height);
    const int x0 = originX, y0 = originY;

    titleLabel = makeLabel (*this, {}, {}, juce::Justification::centredLeft);
    statusLabel = makeLabel (*this, {}, {}, juce::Justification::centredLeft);
    placeTexts (1.0f);

    fromLabel = makeLabel (*this, "From ID#", juce::Font (16.0f), juce::Justification::centred);
    fromLabel->setBounds (x0 + 8, y0 - 60, 80, 16);
    fromEditor = makeIdEditor (*this);
    fromEditor->setBounds (x0 + 8, y0 - 40, 80, 24);

    toLabel = makeLabel (*this, "To ID#", juce::Font (16.0f), juce::Justification::centred);
    toLabel->setBounds (x0 + 108, y0 - 60, 80, 16);
    toEditor = makeIdEditor (*this);
    toEditor->setBounds (x0 + 108, y0 - 40, 80, 24);

    barTrack = makeBar (*this, 0xff767681, 0xff9b9ba6);
    barTrack->setBounds (x0, y0, barWidth, barHeight);
    barFill = makeBar (*this, 0xff37a6c8, 0xff113f48);   // after the track, so drawn over it
    barFill->setBounds (x0, y0, 0, barHeight);

    cancelButton = makeButton (*this, "CANCEL");
    cancelButton->place ({ x0 + 180, y0 + 40, 90, 30 });
    startButton = makeButton (*this, "START");
    startButton->place ({ x0 + 290, y0 + 40, 90, 30 });
    startButton->addListener (this);

    mailbox().addChangeListener (this);
}

ProgBar::~ProgBar()
{
    mailbox().removeChangeListener (this);
    deleteAllChildren();
}

FIFO_Class& ProgBar::mailbox() const
{
    return *controller->objects.fifo;
}

// A translucent shade over the owner; the bar, the fields and the buttons draw themselves.
void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0x88000000));

    // A window rescaled at the same laid-out size resizes nothing here: the
    // paint the new scale brings notices it, and the texts follow.
    if (showsRange && textEnlargement() != placedEnlargement)
        juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<ProgBar> (this)]
        {
            if (panel != nullptr)
                panel->fitTextsToScreen();
        });
}

void ProgBar::resized()
{
    fitTextsToScreen();
}

void ProgBar::parentHierarchyChanged()
{
    fitTextsToScreen();
}

float ProgBar::textEnlargement() const
{
    const float onScreen = juce::Component::getApproximateScaleFactorForComponent (this);
    return onScreen > 0.0f && onScreen < 1.0f ? 1.0f / onScreen : 1.0f;
}

void ProgBar::fitTextsToScreen()
{
    if (showsRange)
        placeTexts (textEnlargement());
}

// The title grows upward from the line it stands on and the status line
// downward from its top, so they stay clear of each other and of From and To.
void ProgBar::placeTexts (float enlargement)
{
    placedEnlargement = enlargement;
    const int lineHeight = (int) std::ceil ((float) textLineHeight * enlargement);
    const int width = juce::jmin ((int) std::ceil ((float) textWidth * enlargement), juce::jmax (textWidth, getWidth() - originX));

    titleLabel->setFont (arialFont (titleFontHeight * enlargement));
    titleLabel->setBounds (originX, originY - titleBaseAbove - lineHeight, width, lineHeight);
    statusLabel->setFont (arialFont (statusFontHeight * enlargement));
    statusLabel->setBounds (originX, originY - statusTopAbove, width, lineHeight);
}

juce::String ProgBar::typeName (int type)
{
    switch (type)
    {
        case ObjectTypeCode::program: return "Programs";
        case ObjectTypeCode::setup:   return "Multi";
        case ObjectTypeCode::fxChain: return "FX Chains";
        default:                      return {};
    }
}

void ProgBar::setMode (int type, int newMode, int single)
{
    if (single == 1)
    {
        for (auto* hidden : std::initializer_list<juce::Component*> { fromEditor, toEditor, fromLabel, toLabel,
                                                                       cancelButton, startButton })
            hidden->setVisible (false);

        fromId = toId = 1;
        fetchedObjectStored = false;
        unanswered = false;

        // The fetch's first request goes out as the panel opens, not from it:
        // the time-out covers that request too.
        startTimer (replyTimeoutMs);
        return;
    }

    objectType = type;
    mode = newMode;
    showsRange = true;
    fitTextsToScreen();
    fromId = defaultFirstId;
    toId = defaultLastId;

    if (mode == TransferDirection::transmit)
    {
        titleLabel->setText ("Transmit " + typeName (type), juce::dontSendNotification);
    }
    else if (mode == TransferDirection::receive)
    {
        showProgress();
        titleLabel->setText ("Receive " + typeName (type), juce::dontSendNotification);
    }

    fromEditor->setText (juce::String (fromId), false);
    toEditor->setText (juce::String (toId), false);
    statusLabel->setText ({}, juce::dontSendNotification);
    takeKeyboardWithTextSelected (*fromEditor);
}

bool ProgBar::keyPressed (const juce::KeyPress& key)
{
    if (tabIntoDialog (*this, key))
        return true;

    const bool messageUp = cancelButton->isVisible() && cancelButton->caption == "OK";
    return answerDialogKey (key, cancelButton, messageUp ? cancelButton : startButton);
}

void ProgBar::stsbutClicked (StsBut* button, int)
{
    if (button == startButton && mode == TransferDirection::receive)
        startTransfer();
}

// Nothing starts from a number the user did not type: a field that holds
// none, or one outside its range, is told with the range it takes and gets
// the keyboard back.
bool ProgBar::holdsNumberWithin (juce::TextEditor& field, const juce::String& name, int lowest, int highest)
{
    if (const auto id = typedId (field); id.has_value() && *id >= lowest && *id <= highest)
        return true;

    statusLabel->setText (name + " must be a number from " + juce::String (lowest) + " to " + juce::String (highest),
                          juce::dontSendNotification);
    takeKeyboardWithTextSelected (field);
    return false;
}

void ProgBar::startTransfer()
{
    const auto limit = rangeLimitOf (objectType);

    if (! holdsNumberWithin (*fromEditor, fromLabel->getText(), 1, limit.from))
        return;

    const int from = *typedId (*fromEditor);

    if (! holdsNumberWithin (*toEditor, toLabel->getText(), from, limit.to))
        return;

    const int to = *typedId (*toEditor);

    barFill->setSize (1, barHeight);
    statusLabel->setText ({}, juce::dontSendNotification);
    fromEditor->setEnabled (false);
    toEditor->setEnabled (false);

    fromId = from;
    toId = to;

    cancelButton->place (startButton->layoutBounds);
    startButton->setVisible (false);
    unanswered = false;
    objectsStored = 0;

    mailbox().prepareTransfer (objectType, from, to, TransferState::receiveRange);
    mailbox().bytesExpected = 0;

    requestObject (objectType, from);
}

void ProgBar::sendRequest (const juce::MemoryBlock& payload)
{
    controller->sendInstrumentSysex (static_cast<const juce::uint8*> (payload.getData()), (int) payload.getSize());
    startTimer (replyTimeoutMs);
}

void ProgBar::requestObject (int type, int id)
{
    if (! mailbox().checkMode)
        return;

    if (id <= mailbox().lastId)
        sendRequest (objectInfoRequestPayload (type, id));
    else
        endRange();
}

void ProgBar::requestChunk (int offset, int length)
{
    mailbox().chunkOffset = offset;
    requestedLength = length;
    showProgress();
    sendRequest (chunkRequestPayload (mailbox().objectType, mailbox().currentId, offset, length));
}

void ProgBar::showProgress()
{
    const int id = mailbox().currentId;

    statusLabel->setText (objectName.isNotEmpty() ? "Receiving ID#: " + juce::String (id) + " " + objectName
                                                  : "Checking...  ID#: " + juce::String (id),
                          juce::dontSendNotification);

    // A single fetch has one ID (From = To): its bar is full.
    const int fullWidth = barTrack->getWidth();
    int width = fullWidth;

    if (toId > fromId)
    {
        const double quotient = (double) fullWidth / (double) (toId - fromId) * (double) (id - fromId);
        width = quotient < 0.0 ? 1 : (int) juce::jmin (quotient, (double) fullWidth);
    }

    barFill->setSize (width, barHeight);
}

void ProgBar::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &mailbox())
        return;

    const auto arrival = mailbox().arrival();

    if (arrival.status == MailboxStatus::messageWaiting && ! arrival.message.isEmpty())
        processTransferMessage (arrival.message);
}

void ProgBar::processTransferMessage (const juce::MemoryBlock& message)
{
    handleObjectReply (message);
}

void ProgBar::handleObjectReply (const juce::MemoryBlock& message)
{
    // Nothing is asked for once a transfer has ended: late replies change nothing.
    if (! mailbox().checkMode)
        return;

    const auto reply = TransferReply::read (message);

    switch (reply.subCommand)
    {
        case ZSubCommand::objectInfo: handleInfo (reply);  break;
        case ZSubCommand::dataChunk:  handleChunk (reply); break;
        case ZSubCommand::nack:       handleNack (reply);  break;
        default:                                           break;
    }
}

bool ProgBar::isForPendingObject (const TransferReply& reply) const
{
    // A reply too short to name its object is taken as the (bad) answer to our request.
    return ! reply.namesObject || (reply.type == mailbox().objectType && reply.id == mailbox().currentId);
}

bool ProgBar::isChunkAskedFor (const TransferReply& reply) const
{
    auto& box = mailbox();
    const int carried = (int) reply.data.getSize();
    const bool wholeObjectInOne = holdsWholeObject (reply);

    // A chunk that holds the whole object may come one byte short (the last
    // packed group); any other chunk carries all it claims.
    return reply.wellFormed && reply.sizeOrOffset == box.chunkOffset
            && reply.length == requestedLength && requestedLength > 0
            && carried >= (wholeObjectInOne ? reply.length - 1 : reply.length);
}

bool ProgBar::holdsWholeObject (const TransferReply& reply) const
{
    return mailbox().objectData.isEmpty() && reply.length == mailbox().bytesExpected;
}

void ProgBar::handleInfo (const TransferReply& reply)
{
    auto& box = mailbox();

    // Another object's reply is not an answer; the wait for ours goes on.
    if (! isForPendingObject (reply))
        return;

    if (! reply.wellFormed)
        return rejectObject ("Bad reply");

    box.objectSize = reply.sizeOrOffset;
    nameBlock = reply.name;
    objectName = juce::String::fromUTF8 (static_cast<const char*> (nameBlock.getData()), (int) nameBlock.getSize());
    box.objectData.reset();

    if (box.transferState != TransferState::receiveRange && box.transferState != TransferState::fetchOne)
        return;

    box.bytesExpected = reply.sizeOrOffset;

    if (box.bytesExpected == 0)
        return moveOn();

    requestChunk (0, juce::jmin (box.bytesExpected, TransferChunkSize));
}

void ProgBar::handleChunk (const TransferReply& reply)
{
    auto& box = mailbox();

    if (box.bytesExpected == 0 || ! isForPendingObject (reply))
        return;   // no object is pending, or it is not this one

    if (! isChunkAskedFor (reply))
        return rejectObject ("Bad reply");

    box.chunkOffset = reply.sizeOrOffset;
    box.objectSize = reply.length;

    if (holdsWholeObject (reply))
    {
        storeObject (copyBytes (reply.data, 0, juce::jmin (reply.length, (int) reply.data.getSize())));
        return moveOn();
    }

    box.objectData.append (reply.data.getData(), (size_t) reply.length);
    const int held = (int) box.objectData.getSize();

    if (held < box.bytesExpected)
        return requestChunk (held, juce::jmin (TransferChunkSize, box.bytesExpected - held));

    storeObject (box.objectData);
    moveOn();
}

void ProgBar::storeObject (const juce::MemoryBlock& whole)
{
    auto& box = mailbox();

    if (box.objectSize - (int) whole.getSize() >= 2)
        return;

    auto* store = controller->objects.storeForType (box.objectType);

    if (store == nullptr)
        return;

    if (box.objectType == ObjectTypeCode::alg)
        nameBlock.reset();

    store->replaceSlot (box.currentId, whole, nameBlock.getData(), nameBlock.getSize());
    fetchedObjectStored = box.transferState == TransferState::fetchOne;
    ++objectsStored;
}

void ProgBar::handleNack (const TransferReply& reply)
{
    auto& box = mailbox();
    objectName = {};

    // Only a refused info request for the pending object says the instrument
    // holds no such object. A refused chunk ("no memory", "object being
    // edited") or a refusal naming another object says nothing of it, and the
    // object the user has here stays.
    const bool noSuchObject = box.bytesExpected == 0 && reply.namesObject
                               && reply.type == box.objectType && reply.id == box.currentId;

    if (! noSuchObject)
        return rejectObject ("Refused");

    if (auto* store = controller->objects.storeForType (box.objectType))
        store->replaceSlot (box.currentId, {}, nullptr, 0);

    showProgress();
    ++box.currentId;
    requestObject (box.objectType, box.currentId);
}

void ProgBar::rejectObject (const juce::String& reason)
{
    statusLabel->setText (reason + "  ID#: " + juce::String (mailbox().currentId), juce::dontSendNotification);
    moveOn();
}

void ProgBar::moveOn()
{
    auto& box = mailbox();
    box.bytesExpected = 0;
    box.objectData.reset();

    if (box.transferState == TransferState::receiveRange)
    {
        ++box.currentId;
        requestObject (box.objectType, box.currentId);
    }
    else if (box.transferState == TransferState::fetchOne)
    {
        endFetch();
    }
}

void ProgBar::timerCallback()
{
    stopTimer();
    auto& box = mailbox();

    if (! box.checkMode)
        return;

    unanswered = true;
    statusLabel->setText (noAnswerText(), juce::dontSendNotification);

    if (box.transferState == TransferState::fetchOne)
        return endFetch();

    // Nothing is left to cancel: the button takes the message away.
    cancelButton->caption = "OK";
    cancelButton->repaint();
    endRange();
}

// A single fetch has its one ID; a range tells what it brought before the silence.
juce::String ProgBar::noAnswerText() const
{
    const auto text = "No answer  ID#: " + juce::String (mailbox().currentId);

    if (mailbox().transferState == TransferState::fetchOne)
        return text;

    return text + (objectsStored == 0 ? " - nothing received" : " - " + juce::String (objectsStored) + " received before it");
}

void ProgBar::endFetch()
{
    stopTimer();
    auto& box = mailbox();
    box.checkMode = false;
    box.bytesExpected = 0;
    box.setStatus (MailboxStatus::transferEnded);
    box.sendChangeMessage();
}

void ProgBar::endRange()
{
    endFetch();
    mailbox().currentId = 0;
    cancelButton->notifyListeners();
}
