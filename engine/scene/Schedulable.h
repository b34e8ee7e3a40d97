#pragma once

// What the scheduler starts, stops and ticks on its worker thread: the scene
// player, the components and the animated pictures. The scheduler borrows
// the object; its owner deletes it through this base or its own type.

class Schedulable {
public:
    virtual ~Schedulable() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // One frame at ms milliseconds of play time: 0 go on, 1 finished, 2 pause.
    virtual int tick(int ms) = 0;
    // Never called by the scheduler itself; the scene player posts a stop here.
    virtual void stopPlayback() { }
};
