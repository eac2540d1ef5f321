#pragma once
// A rectangle given by its four edges, as printer code thinks of it: the right
// and bottom edges lie just outside the shape, so the width is right - left.
// (QRect's right() is the last pixel inside, one less.)

struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // Empty when it has no area, including when it is inverted.
    bool isEmpty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }

    friend bool operator==(const EdgeRect &, const EdgeRect &) = default;
};
