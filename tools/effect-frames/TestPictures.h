#pragma once

// The built-in pictures of effect-frames, made in code: two 4:3 pictures
// that look nothing alike (the outgoing and incoming pictures of a
// transition), with edges, circles and gradients that show how an effect
// moves, scales and blends them. Any thread.

#include <memory>

class ImageSurface;

// Picture 0 or 1, at width x height.
std::unique_ptr<ImageSurface> makeTestPicture(int which, int width, int height);
