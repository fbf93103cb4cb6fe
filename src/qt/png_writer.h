#pragma once

#include <QByteArray>
#include <QImage>

// The image as the bytes of a PNG file of 8-bit RGB samples, written for speed: every row
// filtered by its left neighbour, which turns the plain background of a course picture into
// runs of zeros, and deflated at a low level. A large picture is cut into strips of rows that
// are deflated side by side on the processor's cores and joined into the one stream PNG
// wants. Images with transparent pixels are written by Qt's own writer, with an alpha channel.
// Empty when the image is null or cannot be written.
QByteArray EncodePng(const QImage& image);

// The same, with the rows cut into the given number of strips (at most one per row), each
// but the first deflated on a thread of its own. The bytes decode to the same pixels whatever
// the number.
QByteArray EncodePngInStrips(const QImage& image, int strips);
