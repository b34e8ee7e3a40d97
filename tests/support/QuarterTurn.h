#pragma once

// A matrix that turns by a quarter and moves, in whole numbers, so that
// drawing through it lands on exact pixels: (x, y) goes to (tx - y, ty + x).

#include "engine/graphics/raster/Matrix4.h"

inline Matrix4 quarterTurn(float tx, float ty)
{
    Matrix4 m = identityMatrix;
    m.m[0] = 0;
    m.m[1] = 1;
    m.m[4] = -1;
    m.m[5] = 0;
    m.m[12] = tx;
    m.m[13] = ty;
    return m;
}
