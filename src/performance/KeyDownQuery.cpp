/*
 * Supplies the standard KeyDownQuery: one static instance that asks JUCE's KeyPress whether a key
 * is down.
 */
#include "performance/KeyDownQuery.h"

namespace
{
    class FrameworkKeyDownQuery final : public KeyDownQuery
    {
    public:
        bool isKeyDown (int keyCode) const override { return juce::KeyPress::isKeyCurrentlyDown (keyCode); }
    };
}

KeyDownQuery& KeyDownQuery::standard()
{
    static FrameworkKeyDownQuery query;
    return query;
}
