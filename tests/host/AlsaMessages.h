#pragma once

// A host decides for its whole process how ALSA reports its errors. The bundles
// open the machine's real MIDI system, as they do in any host, and a machine
// without a sound card has no sequencer device: ALSA then complains of the
// missing device, though nothing is wrong. This host keeps quiet about that one
// message and writes every other one to the standard error as ALSA itself
// would, where the harness's log check finds it.
void reportAlsaErrorsButAMissingSequencer();
