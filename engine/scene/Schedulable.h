#pragma once

// What plays in time: the scene player and the effect preview, driven by a
// scheduler's worker thread of their own, and the items whose motions the
// scene player starts, ticks and stops from its own tick. start, stop and
// tick run on that worker thread with no scheduler lock held, so the object
// guards its own data. The scheduler borrows the object; its owner deletes
// it through this base or its own type.

class Schedulable {
public:
    virtual ~Schedulable() = default;
    // Playing begins, or begins again from the start.
    virtual void start() = 0;
    // Playing stops; not called for a pause or when the worker quits.
    virtual void stop() = 0;
    // One frame at ms milliseconds of play time: 0 go on, 1 finished (the
    // scheduler's finish action follows), 2 pause (until a start resumes).
    virtual int tick(int ms) = 0;
    // Never called by the scheduler itself; the scene player posts a stop here.
    virtual void stopPlayback() { }
};
