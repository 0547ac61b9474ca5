#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"

namespace
{
    using Messages = InstrumentInputRig::Messages;
    constexpr int deviceOnline = 0x03000000, deviceOffline = 0x04000000;

    class DeviceIdentificationTest : public ::testing::Test
    {
    protected:
        // Asks the instrument, waits for its answer to be taken in.
        juce::String identify (SimulatedInstrument::Model model)
        {
            rig.instrument.setModel (model);
            controller.sendIdentityRequest();
            rig.waitUntilTaken();
            return controller.deviceName.get();
        }

        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
    };
}

TEST_F (DeviceIdentificationTest, AZT6ReplyNamesTheDeviceAndPutsItOnLine)
{
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7 });

    EXPECT_EQ (controller.deviceName.get(), "BRENNICK ZT6");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOnline }));

    // Found, the instrument gets channel 16's level as its first parameter.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xBF, 110, 1 }, { 0xBF, 111, 0 }, { 0xBF, 112, 1 }, { 0xBF, 113, 0 },
                                                { 0xBF, 114, 20 }, { 0xBF, 118, 0x3F }, { 0xBF, 119, 0x7F } }));
}

TEST_F (DeviceIdentificationTest, TheRequestPutsTheDeviceOffLineUntilTheInstrumentAnswers)
{
    rig.instrument.setSilent (true);
    identify ({});

    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } }));
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOffline }));
    EXPECT_TRUE (controller.deviceName.get().isEmpty());

    rig.instrument.setSilent (false);
    EXPECT_EQ (identify ({}), "BRENNICK ZT6");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOffline, deviceOnline }));
}

TEST_F (DeviceIdentificationTest, EachModelOfTheTableIsNamed)
{
    struct Case { juce::uint8 familyLow, familyHigh, memberLow, memberHigh; const char* name; };
    const Case cases[] =
    {
        { 0x46, 0x00, 1, 0, "BRENNICK ZT6" },
        { 0x46, 0x00, 2, 0, "BRENNICK R9100" },
        { 0x46, 0x00, 3, 0, "BRENNICK ZT6 MX" },
        { 0x46, 0x00, 4, 0, "Connected - Device Unknown" },
        { 0x41, 0x00, 3, 0, "ZT6 MX" },
        { 0x41, 0x00, 1, 0, "BRENNICK DUVAL" },
        { 0x41, 0x00, 2, 0, "Connected - Device Unknown" },
        { 0x42, 0x00, 1, 0, "BRENNICK DUVAL MX" },
        { 0x42, 0x00, 3, 0, "Connected - Device Unknown" },
        { 0x44, 0x00, 3, 0, "BRENNICK VN8" },
        { 0x44, 0x00, 1, 0, "Connected - Device Unknown" },
        { 0x43, 0x40, 0, 10, "BRENNICK ZT5BX" },
        { 0x43, 0x40, 0, 11, "BRENNICK VN2" },
        { 0x43, 0x40, 0, 15, "BRENNICK ZT5A" },
        { 0x43, 0x40, 0, 16, "BRENNICK VN3" },
        { 0x43, 0x40, 0, 19, "BRENNICK OLMEN" },
        { 0x43, 0x40, 0, 64, "BRENNICK ZT5" },
        { 0x43, 0x40, 0, 12, "Connected - Device Unknown" },
        // Both stages name a device: the second wins.
        { 0x46, 0x40, 2, 19, "BRENNICK R9100" },
        { 0x41, 0x40, 7, 19, "Connected - Device Unknown" },
    };

    for (auto& c : cases)
    {
        controller.deviceName.set ("before");
        EXPECT_EQ (identify ({ c.familyLow, c.familyHigh, c.memberLow, c.memberHigh }), c.name)
            << std::hex << (int) c.familyLow << ' ' << (int) c.familyHigh << ' ' << (int) c.memberLow << ' ' << (int) c.memberHigh;
    }

    // Codes the table does not know keep the last name, and the device is on line all the same.
    controller.deviceName.set ("before");
    rig.editorWords();
    EXPECT_EQ (identify ({ 0x47, 0x00, 1, 0 }), "before");
    EXPECT_EQ (identify ({ 0x43, 0x41, 1, 19 }), "before");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOffline, deviceOnline, deviceOffline, deviceOnline }));
}

TEST_F (DeviceIdentificationTest, ShortRepliesReadMissingCodesAsZero)
{
    controller.deviceName.set ("before");

    // The plug-in's own request, echoed: on line, the name kept.
    rig.fromInstrument ({ 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 });
    EXPECT_EQ (controller.deviceName.get(), "before");
    EXPECT_EQ (rig.editorWords(), juce::Array<int> ({ deviceOnline }));

    // Seven bytes, as the port's flush hands them over: a family code and nothing after it.
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46 });
    rig.partialFlushFromInstrument();
    EXPECT_EQ (controller.deviceName.get(), "Connected - Device Unknown");

    // Ten bytes: the member code high of an older model is missing.
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x43, 0x40, 0x00, 0xF7 });
    EXPECT_EQ (controller.deviceName.get(), "Connected - Device Unknown");

    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03, 0xF7 });
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK ZT6 MX");

    // Byte 1 and byte 3 make a reply, not the rest.
    rig.fromInstrument ({ 0xF0, 0x7E, 0x00, 0x05, 0x02, 0x07, 0x46, 0x00, 0x01, 0x00, 0xF7 });
    EXPECT_EQ (controller.deviceName.get(), "BRENNICK ZT6 MX");
}
