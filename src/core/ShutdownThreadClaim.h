#pragma once

// The plug-in wrappers on Linux run a message thread of their own and shut the
// framework down on the host's thread once the last instance has gone, after
// they have stopped that message thread. The objects the framework deletes at
// shut-down still look for a message thread: the image cache's purge timer,
// which runs as long as a picture is cached, reports being deleted off it.
//
// Called as an instance goes, this places a claim after every object the
// framework will delete at shut-down, so that it goes first: it makes the
// shutting-down thread the message thread, which from then on it is, the
// only thread left to play that part.
void claimMessageThreadAtShutdown();
