#pragma once

// Owners of GStreamer and GLib references, for the media layer's own code.

// Before GLib, whose TRUE and FALSE are macros.
#include "platform/base/WinTypes.h"

#include <gst/gst.h>

#include <memory>

struct GstObjectUnref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};
template<typename T>
using GstRef = std::unique_ptr<T, GstObjectUnref>;

struct GstMessageUnref {
    void operator()(GstMessage* message) const { gst_message_unref(message); }
};
using GstMessageRef = std::unique_ptr<GstMessage, GstMessageUnref>;

struct GstCapsUnref {
    void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};
using GstCapsRef = std::unique_ptr<GstCaps, GstCapsUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorRef = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer p) const { g_free(p); }
};
using GCharRef = std::unique_ptr<gchar, GFree>;

// Takes a new element's floating reference, so that the holder owns it.
template<typename T>
GstRef<T> ownElement(T* element)
{
    if (element)
        gst_object_ref_sink(element);
    return GstRef<T>(element);
}
