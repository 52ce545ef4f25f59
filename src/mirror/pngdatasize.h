#pragma once

#include <QByteArray>

#include <optional>

// What a PNG's header declares and whether its image data inflates to no more than that size needs,
// found without decoding the picture: the inflating stops as soon as the data runs over.
struct PngDataSize
{
    int width = 0;
    int height = 0;
    bool fits = false;
};

// Nothing for bytes that are no PNG, or one wider or higher than the limits.
std::optional<PngDataSize> pngDataSize(const QByteArray& bytes, int maxWidth, int maxHeight);
