#include "platform/ui/ModalLoop.h"

#include "platform/base/Clock.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ThreadQueue.h"

#include <utility>

namespace {

thread_local ModalLoop t_loop;

// The queue's own loop: what the queue holds, then a wait for more.
bool pumpQueue(const std::function<bool()>& done)
{
    const auto queue = ThreadQueue::current();
    MSG msg {};
    while (!done()) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Posted again, so that every loop out to the thread's own one ends too.
                PostMessageA(nullptr, WM_QUIT, msg.wParam, msg.lParam);
                return false;
            }
            dispatchLoopMessage(msg);
            continue;
        }
        // A message sent while peeking may have given the answer.
        if (done())
            break;
        queue->wait(queue->timeToNextTimer(GetTickCount()));
    }
    return true;
}

} // namespace

bool runModalLoop(const std::function<bool()>& done)
{
    // A copy: the loop may install another one while it runs.
    const ModalLoop loop = t_loop;
    return loop ? loop(done) : pumpQueue(done);
}

ModalLoop setModalLoop(ModalLoop loop) { return std::exchange(t_loop, std::move(loop)); }
