#pragma once
// The look the game's SVG charts share: the menu's dark blue ground, gold for what is measured,
// light grey for the axes and their marks, and one font.
#include <cstdio>
#include <string>

namespace chart_style {

inline constexpr const char* kGround = "#1d2433";
inline constexpr const char* kTitle = "#ffffff";
inline constexpr const char* kGrid = "#3c465c";
inline constexpr const char* kAxis = "#c8d0e0";
inline constexpr const char* kMeasure = "#f2b632";
inline constexpr const char* kFont = "DejaVu Sans, sans-serif";

// A coordinate to a tenth of a pixel.
inline std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// The opening of an SVG image of `width` × `height` on the charts' ground.
inline std::string Opening(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\" font-family=\"" + kFont + "\">\n<rect width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"" + kGround + "\"/>\n";
}

// Text as SVG holds it: the characters that would end it escaped.
inline std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace chart_style
