// Transfer replies from the instrument, handed to the transfer loop in any
// state it can be in.
//
// Input: a state byte (bits 0..1 the transfer kind: none, a range, a single
// fetch; bit 2 a running transfer; bit 3 an object pending, with its size in
// the next two bytes), then records: a 16-bit big-endian length and that many
// bytes of a reply as the mailbox holds it (the message without its F0).
#include "FuzzSupport.h"
#include "core/MidiCntrState.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"

namespace
{
    constexpr int transferKinds[] = { TransferState::none, TransferState::receiveRange, TransferState::fetchOne,
                                      TransferState::receiveRange };
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();
    static MidiCntrState controller;

    // A panel for each input: a component must be gone before the framework
    // shuts down, which a static one would outlive.
    ProgBar panel (&controller, 1028, 730);

    FuzzInput input { data, size };
    const int state = input.next();
    auto& mailbox = *controller.objects.fifo;

    panel.setMode (ObjectTypeCode::program, TransferDirection::receive, 0);
    panel.fromId = 4096;
    panel.toId = 4100;
    mailbox.transferState = transferKinds[state & 3];
    mailbox.checkMode = (state & 4) != 0;
    mailbox.objectType = ObjectTypeCode::program;
    mailbox.firstId = mailbox.currentId = 4096;
    mailbox.lastId = 4100;
    mailbox.chunkOffset = 0;
    mailbox.objectData.reset();
    mailbox.bytesExpected = (state & 8) != 0 ? (input.next() << 8 | input.next()) : 0;

    while (! input.atEnd())
    {
        const auto reply = input.run();
        panel.handleObjectReply (blockOf (reply.data(), reply.size()));
    }

    if (mailbox.bytesExpected > 0 && (int) mailbox.objectData.getSize() > mailbox.bytesExpected)
        abort();

    return 0;
}
