#pragma once

// The thread that drives one control's pipeline: the messages of its bus and
// the commands that the control's calls post run there one at a time, in the
// order they came. Owned by the control; post from any thread.

#include "platform/media/GstHandles.h"

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class MediaLoop {
public:
    using BusHandler = std::function<void(GstMessage*)>;

    // Starts the thread, watching bus.
    MediaLoop(GstBus* bus, BusHandler handler);
    // Stops and joins the thread; commands not yet run are dropped.
    ~MediaLoop();
    MediaLoop(const MediaLoop&) = delete;
    MediaLoop& operator=(const MediaLoop&) = delete;

    void post(std::function<void()> command);

private:
    static gboolean onBusMessage(GstBus* bus, GstMessage* message, gpointer self);
    static gboolean onCommands(gpointer self);
    static gboolean onQuit(gpointer loop);
    void runCommands();

    GMainContext* m_context = nullptr;
    GMainLoop* m_loop = nullptr;
    GSource* m_busWatch = nullptr;
    BusHandler m_handler;

    std::mutex m_mutex; // guards m_commands
    std::deque<std::function<void()>> m_commands;

    std::thread m_thread;
};
