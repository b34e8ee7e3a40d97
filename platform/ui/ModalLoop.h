#pragma once

// Modal loops: a modal dialog runs the calling thread's messages until it has
// its answer. Meanwhile every message of the thread is handled as the
// thread's own loop handles it: what other threads send, what is posted to
// any of the thread's windows (through its dialog's keys when it lies in one:
// dispatchLoopMessage), paints and timers. Who runs the loop is the thread's
// choice: the Qt back end runs Qt's events in it; without one the queue is
// pumped and waited on here. Window thread.

#include <functional>

// Runs until done() holds (asked again after each message) or a WM_QUIT comes;
// false when it ended for a quit, which is then the outer loop's to see.
bool runModalLoop(const std::function<bool()>& done);

// A loop as runModalLoop runs it.
using ModalLoop = std::function<bool(const std::function<bool()>& done)>;
// Installs the calling thread's loop (empty: the queue's own); returns the previous one.
ModalLoop setModalLoop(ModalLoop loop);
