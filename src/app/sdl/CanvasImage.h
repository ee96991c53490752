#pragma once
// A picture as the processor paints it: 0xAARRGGBB with the colour already multiplied by the
// alpha, row after row with no gap.
#include <cstdint>
#include <vector>

struct CanvasImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};
