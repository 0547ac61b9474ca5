/*
 * Keeps a single MessageThreadClaim registered for shut-down deletion. Each call deletes the
 * previous claim and makes a new one, so the newest claim is the last registered, and the
 * framework deletes it before everything registered earlier.
 */
#include "core/ShutdownThreadClaim.h"

#include <juce_events/juce_events.h>
#include <mutex>

namespace
{
    class MessageThreadClaim final : private juce::DeletedAtShutdown
    {
    public:
        // Only the framework's shut-down deletes a claim that has not been replaced.
        ~MessageThreadClaim() override
        {
            // A claim deleted by placeLast must not take the message thread.
            if (replaced)
                return;

            if (auto* messageManager = juce::MessageManager::getInstanceWithoutCreating())
                messageManager->setCurrentThreadAsMessageThread();

            // Clearing latest under the lock keeps a later placeLast from deleting this object
            // again.
            const std::lock_guard<std::mutex> lock (placing);
            latest = nullptr;
        }

        static void placeLast()
        {
            const std::lock_guard<std::mutex> lock (placing);

            if (latest != nullptr)
            {
                // Marked before deletion, so its destructor returns at once.
                latest->replaced = true;
                delete latest;
            }

            // A new DeletedAtShutdown registers itself as it is made, after every object already
            // registered.
            latest = new MessageThreadClaim();
        }

    private:
        MessageThreadClaim() = default;

        bool replaced = false;

        static inline std::mutex placing;
        static inline MessageThreadClaim* latest = nullptr;
    };
}

void claimMessageThreadAtShutdown()
{
    MessageThreadClaim::placeLast();
}
