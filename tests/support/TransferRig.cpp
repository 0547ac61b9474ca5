/*
 * Helpers for object-transfer tests, built around the instrument rig and the transfer panel.
 * objectRequests scans the messages the rig recorded and splits each qualifying one into seven-bit
 * fields, so tests can compare them with infoRequest and chunkRequest values. asMailboxMessage and
 * objectBytes build replies and payloads. receiveObjects sets the controller's transferMode,
 * starts a receive through a ProgBar and pumps messages until the fifo leaves checkMode or 5000 ms
 * pass, then clears transferMode whatever the outcome.
 */
#include "support/TransferRig.h"
#include "support/MessagePump.h"

std::ostream& operator<< (std::ostream& out, const ObjectRequest& r)
{
    return out << "{sub " << r.subCommand << " type " << r.type << " id " << r.id << " offset " << r.offset
               << " length " << r.length << "}";
}

// An info request carries 0x20 in the sub-command byte and no offset or length, so it equals a
// decoded message shorter than 19 bytes.
ObjectRequest infoRequest (int type, int id)               { return { 0x20, type, id, 0, 0 }; }
ObjectRequest chunkRequest (int type, int id, int offset, int length) { return { 0x00, type, id, offset, length }; }

std::vector<ObjectRequest> objectRequests (const InstrumentRig& rig)
{
    std::vector<ObjectRequest> requests;

    for (const auto& bytes : rig.receivedBytes())
    {
        // Skips messages shorter than 13 bytes, not opening with F0, or holding any other value
        // than 0x5A at byte 5.
        if (bytes.size() < 13 || bytes[0] != 0xF0 || bytes[5] != 0x5A)
            continue;

        // Type and ID are two seven-bit bytes each, low byte first: bytes 5 and 1 give 5 + 128 =
        // 133.
        ObjectRequest request { bytes[6], bytes[8] + 128 * bytes[9], bytes[10] + 128 * bytes[11], 0, 0 };

        if (bytes.size() >= 19)
        {
            // Offset and length are three seven-bit bytes each, low first: 0, 2, 1 gives 256 +
            // 16384 = 16640.
            request.offset = bytes[12] + 128 * bytes[13] + 16384 * bytes[14];
            request.length = bytes[15] + 128 * bytes[16] + 16384 * bytes[17];
        }

        requests.push_back (request);
    }

    return requests;
}

juce::MemoryBlock asMailboxMessage (const juce::MidiMessage& message)
{
    return { message.getRawData() + 1, (size_t) message.getRawDataSize() - 1 };
}

juce::MemoryBlock objectBytes (int size, int seed)
{
    juce::MemoryBlock data ((size_t) size);

    // Seed 1 gives 7 at i 0 and 38 at i 1; i * 31 alone repeats every 256 bytes, and the i >> 8
    // term shifts each later 256-byte stretch.
    for (int i = 0; i < size; ++i)
        data[(size_t) i] = (char) ((i * 31 + seed * 7 + (i >> 8)) & 0xFF);

    return data;
}

bool receiveObjects (MidiCntrState& controller, int type, int firstId, int lastId)
{
    controller.transferMode = true;
    ProgBar panel (&controller, 1028, 730);
    panel.setMode (type, TransferDirection::receive, 0);
    panel.fromEditor->setText (juce::String (firstId), false);
    panel.toEditor->setText (juce::String (lastId), false);
    panel.startTransfer();

    const bool ended = pumpMessagesUntil ([&controller] { return ! controller.objects.fifo->checkMode; }, 5000);
    controller.transferMode = false;
    return ended;
}
