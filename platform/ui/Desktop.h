#pragma once

// What a back end that shows the windows reads of them: the calling thread's
// top-level windows with their places and titles, each one's picture
// composed of its own framebuffer and its shown children's, and whether any
// of it was drawn into since the last look. Window thread.

#include "platform/ui/Window.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TopLevelWindow {
    HWND window;
    RECT rect; // on the screen
    bool visible;
    std::string title; // CP949
};

// In the order the windows were made.
std::vector<TopLevelWindow> topLevelWindows();

// Draws window and its shown children into rows of 0x00RRGGBB pixels (stride
// in pixels), each child over its parent and clipped to it, front siblings
// over back ones; the window's top left corner lands on the first pixel.
BOOL composeWindow(HWND window, std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride);

// Whether window or a window below it was drawn into since the last call.
bool takeWindowDrawn(HWND window);

// The deepest shown window under point (in window's client coordinates):
// window itself, one of its children, or null when point lies outside it.
HWND windowAtPoint(HWND window, POINT point);
