#pragma once

#include <QByteArray>
#include <QImage>

/// Reads a picture of any registered format and composes its first page at its natural size, with its transparency as
/// alpha. Raises `EInvalidGraphic` for bytes that no format recognises.
QImage kuvLoadPicture(const QByteArray& bytes);
