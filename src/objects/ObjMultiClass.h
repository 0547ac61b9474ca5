#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The common block of the setup in edit: bytes 0..461 of the loaded setup.
// Reads and writes hold the setup in edit's editLock (see ObjMultiClass).
class subObjMltCommon : public juce::Component
{
public:
    explicit subObjMltCommon (juce::CriticalSection& setupLock) : editLock (setupLock) {}

    // A common parameter by its id (3000 + k, 3100 + k, 3200 + k, 3300 + k,
    // 3400 + k for zone k = 0..15, and 3162 .. 3175); 0 for any other id and
    // for bytes outside the block.
    int getParameter (int id) const;

    bool newLayout = false;   // set once a setup has been loaded into the block
    juce::MemoryBlock image;

private:
    juce::CriticalSection& editLock;

    JUCE_DECLARE_NON_COPYABLE (subObjMltCommon)
};

// One zone of the setup in edit, with the offsets its walk found. Reads and
// writes hold the setup in edit's editLock (see ObjMultiClass).
class subObjZone : public juce::Component
{
public:
    explicit subObjZone (juce::CriticalSection& setupLock) : editLock (setupLock) {}

    // Takes the zone's bytes and walks them. Empty bytes leave the image empty;
    // a zone shorter than 1000 bytes is kept but not walked, and then has no
    // list entries. A controller list that begins with controller 1 is rotated
    // as the walk of the setup in edit does it.
    void setImage (const juce::MemoryBlock& bytes);

    // Field id % 10 of first-list entry id / 10; 0 past the list.
    int getEntryParameter (int id) const;

    // Field id % 100 of second-list entry id / 100; 0 past the list.
    int getListParameter (int id) const;

    bool newLayout = false;
    juce::MemoryBlock image;
    int programBlockOffset = 0;   // the program block + 4: the zone's program is the BE16 at + 16
    int tailOffset = 0;           // e, the tail of the walk
    int tailWordOffset = 0;       // e + 45
    int listStart = 0;            // the walk's pointer before the first second-list entry
    int entryBase = 0;            // 35 once walked; the first list begins behind entryBase + 8
    int entryCount = 0;           // first-list entries
    int listCount = 0;            // second-list entries

private:
    juce::CriticalSection& editLock;

    JUCE_DECLARE_NON_COPYABLE (subObjZone)
};

// The setup in edit: the whole setup object, its common block and its 16
// zones. Sends its change message when a received part has been stored.
//
// Threads: setups are loaded on the message thread while the MIDI input thread
// stores the instrument's edit dumps into the common block and the zones, and
// the pages read on the message thread. editLock guards every member here and
// in the common block and the zones: each writer holds it for the whole store
// (loadSetupIntoMulti, locateZones, setImage, an edit dump), each reader for
// the whole read, so a reader sees one setup, never a half-loaded one. The
// operations of these classes take it themselves; a caller that reads or
// writes the public members directly holds it, and it may hold it across
// several calls, as the lock is re-entrant. Nothing else is locked under it.
class ObjMultiClass : public juce::Component,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int zoneCount = 16;

    ObjMultiClass();
    ~ObjMultiClass() override = default;

    // Fills zoneOffsets and zoneSizes from image (16 entries after the first
    // call), walking at most 16 zones; rotates each zone's controller list that
    // begins with controller 1 in place. Entries past the walked zones are 0,
    // and so is every entry for a setup shorter than 1000 bytes, which is not walked.
    void locateZones();

    juce::CriticalSection editLock;
    std::unique_ptr<subObjMltCommon> common;
    juce::OwnedArray<subObjZone> zones;
    juce::MemoryBlock image;
    juce::Array<int> zoneOffsets;
    juce::Array<int> zoneSizes;

private:
    JUCE_DECLARE_NON_COPYABLE (ObjMultiClass)
};
