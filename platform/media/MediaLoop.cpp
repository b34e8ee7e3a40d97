#include "platform/media/MediaLoop.h"

#include <utility>

MediaLoop::MediaLoop(GstBus* bus, BusHandler handler)
    : m_context(g_main_context_new())
    , m_loop(g_main_loop_new(m_context, FALSE))
    , m_busWatch(gst_bus_create_watch(bus))
    , m_handler(std::move(handler))
{
    g_source_set_callback(m_busWatch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&onBusMessage)), this,
        nullptr);
    g_source_attach(m_busWatch, m_context);
    m_thread = std::thread([this] {
        g_main_context_push_thread_default(m_context);
        g_main_loop_run(m_loop);
        g_main_context_pop_thread_default(m_context);
    });
}

MediaLoop::~MediaLoop()
{
    // Told from inside the loop, ahead of the bus and the commands: a quit
    // before the thread has begun to run the loop would be lost.
    GSource* quit = g_idle_source_new();
    g_source_set_priority(quit, G_PRIORITY_HIGH);
    g_source_set_callback(quit, &onQuit, m_loop, nullptr);
    g_source_attach(quit, m_context);
    g_source_unref(quit);
    m_thread.join();
    g_source_destroy(m_busWatch);
    g_source_unref(m_busWatch);
    g_main_loop_unref(m_loop);
    // Sources of commands not yet run go with the context.
    g_main_context_unref(m_context);
}

void MediaLoop::post(std::function<void()> command)
{
    bool first = false;
    {
        std::scoped_lock lock(m_mutex);
        first = m_commands.empty();
        m_commands.push_back(std::move(command));
    }
    if (!first)
        return;
    // An idle source, never a call in place: post may come from the loop itself.
    GSource* idle = g_idle_source_new();
    g_source_set_callback(idle, &onCommands, this, nullptr);
    g_source_attach(idle, m_context);
    g_source_unref(idle);
}

gboolean MediaLoop::onBusMessage(GstBus*, GstMessage* message, gpointer self)
{
    try {
        static_cast<MediaLoop*>(self)->m_handler(message);
    } catch (...) {
        // A message that could not be handled is dropped; the loop goes on.
    }
    return G_SOURCE_CONTINUE;
}

gboolean MediaLoop::onQuit(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

gboolean MediaLoop::onCommands(gpointer self)
{
    static_cast<MediaLoop*>(self)->runCommands();
    return G_SOURCE_REMOVE;
}

void MediaLoop::runCommands()
{
    for (;;) {
        std::function<void()> command;
        {
            std::scoped_lock lock(m_mutex);
            if (m_commands.empty())
                return;
            command = std::move(m_commands.front());
            m_commands.pop_front();
        }
        try {
            command();
        } catch (...) {
            // As for bus messages: the command is lost, the loop lives.
        }
    }
}
