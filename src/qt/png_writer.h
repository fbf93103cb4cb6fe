#pragma once

#include <QByteArray>
#include <QImage>

// The image as the bytes of a PNG file of 8-bit RGB samples, written for speed: every row
// filtered by its left neighbour, which turns the plain background of a course picture into
// runs of zeros, and deflated at a low level. Pictures of a large hole come out about as small
// as at the usual level, in a third of the time. Images with transparent pixels are written by
// Qt's own writer, with an alpha channel. Empty when the image is null or cannot be written.
QByteArray EncodePng(const QImage& image);
