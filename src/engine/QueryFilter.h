#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Which colliders a sphere query looks at: those on one of the given layers (a collider's layer
// is set on the collider, 0 to 31, 0 unless set) and, when a tag is given, only those whose
// object carries that tag. The default filter takes every collider.
struct QueryFilter {
    static constexpr int kLayerCount = 32;
    static constexpr std::uint32_t kEveryLayer = 0xffffffffu;

    std::uint32_t layers = kEveryLayer;
    std::string_view tag;  // empty: any tag; the text must outlive the query

    static constexpr std::uint32_t LayerBit(int layer) { return 1u << (static_cast<unsigned>(layer) & 31u); }
    static constexpr QueryFilter Everything() { return {}; }
    static constexpr QueryFilter OnLayers(std::uint32_t mask) { return {mask, {}}; }
    static constexpr QueryFilter OnLayer(int layer) { return {LayerBit(layer), {}}; }
    static constexpr QueryFilter Tagged(std::string_view tag) { return {kEveryLayer, tag}; }

    constexpr bool TakesEverything() const { return layers == kEveryLayer && tag.empty(); }
};

}  // namespace engine
