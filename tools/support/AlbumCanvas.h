#pragma once

// The canvas size that the album tools draw a package at. The tool's main
// thread, after the session's set-up.

#include <string>

// The album's canvas size, read by opening the package into a document of
// its own; 640 by 480 when it names none or none that an image may have.
// False when the package cannot be opened.
bool albumCanvasSize(const std::string& package, int* width, int* height);
