/*
 * Gives each object selector page its constant SelectorPageKind and a final class whose
 * constructor only hands the controller and that kind to ObjectSelectorPage. The classes add
 * nothing else, so any difference between the pages lies in the values of their kinds.
 */
#pragma once

#include "editor/EditorCode.h"
#include "objects/ObjectTypeCode.h"
#include "pages/ObjectSelectorPage.h"

// The selector pages the editor opens for an object type. The keymap and
// algorithm pages filter with a blank button that lists nothing; the others
// list the factory range (IDs below 4096) with theirs and carry a LIBRARY
// button. The algorithm list's words carry type 0.
namespace SelectorPageKinds
{
    // Algorithm and keymap share the values 160, 44, 25 and false, unlike the other four kinds.
    // Every kind ends in a different negative value.
    inline constexpr SelectorPageKind algorithm  { EditorCode::algorithmSelector, PageObjectType::algorithm,
                                                   ObjectTypeCode::alg, 0, 160, 44, 25, false, -3100 };
    inline constexpr SelectorPageKind keymap     { EditorCode::keymapSelector, PageObjectType::keymap,
                                                   ObjectTypeCode::keymap, PageObjectType::keymap, 160, 44, 25, false, -3300 };
    // Intonation, shift and velocity share 160, 44, 0 and true, and each passes its page object
    // type twice.
    inline constexpr SelectorPageKind intonation { EditorCode::intonationSelector, PageObjectType::intonationTable,
                                                   ObjectTypeCode::intonationTable, PageObjectType::intonationTable,
                                                   160, 44, 0, true, -3400 };
    inline constexpr SelectorPageKind shift      { EditorCode::shiftSelector, PageObjectType::shiftPattern,
                                                   ObjectTypeCode::shiftPattern, PageObjectType::shiftPattern,
                                                   160, 44, 0, true, -3900 };
    inline constexpr SelectorPageKind velocity   { EditorCode::velocitySelector, PageObjectType::velocityPattern,
                                                   ObjectTypeCode::velocityPattern, PageObjectType::velocityPattern,
                                                   160, 44, 0, true, -3500 };
    // Song alone uses 116 and 30 where the others use 160 and 44.
    inline constexpr SelectorPageKind song       { EditorCode::songSelector, PageObjectType::song,
                                                   ObjectTypeCode::song, PageObjectType::song, 116, 30, 0, true, -3700 };
}

// Each of the six classes below only forwards to ObjectSelectorPage, so a new selector page needs
// just a kind and a class like these.
class AlgSelClass final : public ObjectSelectorPage
{
public:
    explicit AlgSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::algorithm) {}
};

class KmpSelClass final : public ObjectSelectorPage
{
public:
    explicit KmpSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::keymap) {}
};

class PatInSelClass final : public ObjectSelectorPage
{
public:
    explicit PatInSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::intonation) {}
};

class PatShSelClass final : public ObjectSelectorPage
{
public:
    explicit PatShSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::shift) {}
};

class PatVlSelClass final : public ObjectSelectorPage
{
public:
    explicit PatVlSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::velocity) {}
};

class SngSelClass final : public ObjectSelectorPage
{
public:
    explicit SngSelClass (MidiCntrState& c) : ObjectSelectorPage (c, SelectorPageKinds::song) {}
};
