#pragma once

#include "framework/math/BoundingBox.h"
#include "framework/math/Matrix.h"
#include "framework/math/Vector3.h"

// A box aligned with the world axes, kept as its lowest and highest corners: the broad phase
// of the sphere-to-mesh test. The mesh test and the boxes a model keeps between frames
// (ModelWorldBounds) both come from here, so a box kept is the box the test would build, to
// the bit.
struct WorldBox {
    Vector3 min;
    Vector3 max;

    // Holds nothing: min at +FLT_MAX, max at -FLT_MAX, ready to take points and boxes.
    static WorldBox Empty();
    // The box around `box` moved by `matrix`: the least and greatest of its eight corners.
    static WorldBox AroundPlaced(const BoundingBox& box, const Matrix& matrix);

    // Grows the box to hold the point / the other box.
    void Include(const Vector3& point);
    void Include(const WorldBox& other);
    // True unless the squared gaps between the centre and the box along each axis add up to
    // more than radius squared (a point inside counts as no gap).
    bool InReach(const Vector3& center, float radius) const;
    // True when the box lies wholly outside one side of the view (left, right, top, bottom, or
    // behind the eye) of viewProjection (row vectors: clip = world x viewProjection): nothing
    // in it can reach a pixel. A box across the edges counts as in view.
    bool OutsideView(const Matrix& viewProjection) const;
};
