#include <gtest/gtest.h>

#include <string>

#include "core/Sha256.h"

#include <juce_core/juce_core.h>

// The digests the standard's own examples give: a plug-in built anywhere
// marks a long name as every other does.
TEST (Sha256, DigestsAreTheStandardsExamples)
{
    struct Case
    {
        std::string message;
        const char* digest;
    };

    const Case cases[] {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        // 56 bytes: the length no longer fits the message's last block.
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
          "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { std::string (1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message.size());
        const auto digest = Sha256::of (c.message.data(), c.message.size());
        EXPECT_EQ (juce::String::toHexString (digest.data(), (int) digest.size(), 0), juce::String (c.digest));
    }
}
