#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <limits>
#include <stdexcept>

#include "engine/Collider.h"
#include "engine/Growth.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Physics::Body Physics::BodyOf(const Collider& c) {
    const bool offCentre = c.hasCenter_ && c.center() != Vector3{};
    return {&c.transform().positionSlot(), c.radius_, KindOf(c), c.isTrigger_, offCentre};
}

std::uint32_t Physics::KindOf(const Collider& c) {
    const std::string& tag = c.gameObject().tag();
    auto it = std::find(tags_.begin(), tags_.end(), tag);
    if (it == tags_.end()) {
        if (tags_.size() >= std::size_t{1} << (kKindBits - kLayerBits))
            throw std::length_error("physics: too many different tags on colliders");
        it = tags_.insert(tags_.end(), tag);
    }
    return static_cast<std::uint32_t>(it - tags_.begin()) << kLayerBits | static_cast<std::uint32_t>(c.layer_);
}

Physics::KindTest Physics::TestOf(const QueryFilter& filter) const {
    KindTest test{filter.layers, kNoTag, filter.tag.empty(), filter.layers != 0};
    if (!test.anyTag) {
        const auto it = std::find(tags_.begin(), tags_.end(), filter.tag);
        test.tag = static_cast<std::uint32_t>(it - tags_.begin());
        test.possible &= it != tags_.end();
    }
    return test;
}

void Physics::SetContactsBetween(int layerA, int layerB, bool report) {
    const auto set = [&](int row, int column) {
        std::uint32_t& mask = contactLayers_[static_cast<std::size_t>(row) & 31u];
        mask = report ? mask | QueryFilter::LayerBit(column) : mask & ~QueryFilter::LayerBit(column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    triggersChanged_ = true;
}

bool Physics::ReportsContactsBetween(int layerA, int layerB) const {
    return (contactLayers_[static_cast<std::size_t>(layerA) & 31u] & QueryFilter::LayerBit(layerB)) != 0;
}

std::ptrdiff_t Physics::SlotOf(std::uint32_t order) const {
    const auto it = std::lower_bound(orders_.begin(), orders_.end(), order);
    return it != orders_.end() && *it == order ? it - orders_.begin() : -1;
}

void Physics::Add(Collider& c) {
    if (c.order_ == 0) c.order_ = nextOrder_++;
    c.inPhysics_ = true;
    // Colliders come in creation order almost always; a re-enabled old one is put in its place.
    if (orders_.empty() || orders_.back() < c.order_) {
        RoomForOneMore(colliders_);
        RoomForOneMore(bodies_);
        RoomForOneMore(orders_);
        colliders_.push_back(&c);
        bodies_.push_back(BodyOf(c));
        orders_.push_back(c.order_);
    } else if (const auto it = std::lower_bound(orders_.begin(), orders_.end(), c.order_); *it == c.order_) {
        const auto at = it - orders_.begin();
        if (!colliders_[at]) --removed_;
        colliders_[at] = &c;
        bodies_[at] = BodyOf(c);
    } else {
        const auto at = it - orders_.begin();
        orders_.insert(it, c.order_);
        colliders_.insert(colliders_.begin() + at, &c);
        bodies_.insert(bodies_.begin() + at, BodyOf(c));
    }
    dirty_ = true;
}

void Physics::Remove(Collider& c) {
    c.inPhysics_ = false;
    const std::ptrdiff_t at = SlotOf(c.order_);
    if (at < 0 || !colliders_[at]) return;
    colliders_[at] = nullptr;
    ++removed_;
    dirty_ = true;
}

void Physics::Reshape(const Collider& c) {
    // Read at the next sync, like positions.
    if (const std::ptrdiff_t at = SlotOf(c.order_); at >= 0 && colliders_[at]) {
        const Body before = bodies_[at];
        bodies_[at] = BodyOf(c);
        triggersChanged_ |= before.isTrigger != bodies_[at].isTrigger;
        // The grid keeps kinds beside its entries: a new layer or tag counts from the next query.
        if (const std::uint32_t kind = bodies_[at].kind; kind != before.kind) {
            triggersChanged_ |= (kind & 31u) != (before.kind & 31u);
            dirty_ = true;
        }
    }
}

void Physics::Compact() {
    if (removed_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < colliders_.size(); ++r) {
        if (!colliders_[r]) continue;
        colliders_[w] = colliders_[r];
        bodies_[w] = bodies_[r];
        orders_[w] = orders_[r];
        ++w;
    }
    colliders_.resize(w);
    bodies_.resize(w);
    orders_.resize(w);
    removed_ = 0;
}

void Physics::SetCellSize(float size) {
    cellSize_ = size;
    invCell_ = 1.0f / size;
    cellsX_ = cellsZ_ = 0;  // the box is counted in cells of the old size
    dirty_ = true;
}

#if defined(__SSE2__)
// The cells of four coordinates at once. Clamped so that far-off (or wild, even NaN) coordinates
// stay a valid cell index (maxps answers its second operand when the first is NaN); a floor by
// hand, as std::floor is a slow call without SSE4.1.
static __m128i CellsOf(__m128 v, float invCell, float limit) {
    __m128 s = _mm_mul_ps(v, _mm_set1_ps(invCell));
    s = _mm_min_ps(_mm_max_ps(s, _mm_set1_ps(-limit)), _mm_set1_ps(limit));
    const __m128i i = _mm_cvttps_epi32(s);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(s, _mm_cvtepi32_ps(i))));
}
#endif

int Physics::CellOf(float v) const {
#if defined(__SSE2__)
    return _mm_cvtsi128_si32(CellsOf(_mm_set_ss(v), invCell_, kCellLimit));
#else
    float s = v * invCell_;
    s = s >= -kCellLimit ? s : -kCellLimit;
    s = s <= kCellLimit ? s : kCellLimit;
    const int i = static_cast<int>(s);
    return i - (static_cast<float>(i) > s);
#endif
}

Physics::Cell Physics::CellOf(const Sphere& e) const {
#if defined(__SSE2__)
    // x and z are lanes 0 and 2 of the sphere.
    const __m128i i = CellsOf(_mm_load_ps(&e.x), invCell_, kCellLimit);
    return {_mm_cvtsi128_si32(i), _mm_cvtsi128_si32(_mm_shuffle_epi32(i, 2))};
#else
    return {CellOf(e.x), CellOf(e.z)};
#endif
}

Vector3 Physics::WorldCenterOf(std::size_t index) const { return colliders_[index]->WorldCenter(); }

inline Physics::Sphere Physics::ReadSphere(std::size_t index) const {
    const Body& b = bodies_[index];
    const Vector3 p = b.position->parented | b.offCentre ? WorldCenterOf(index) : b.position->local;
    return {p.x, p.y, p.z, b.radius};
}

void Physics::SyncTransforms() {
    ++syncs_;
    Compact();
    if (dirty_ || triggersChanged_) ListTriggers();
    // Colliders stay in the cells they were sorted into; a query reaches further by as much as
    // anyone has strayed from where it was sorted, and the sort is redone once that is more
    // than a quarter of a cell. A crowd walking a few centimetres per step is then re-sorted
    // every dozen steps or so, and in between only its positions are copied.
    if (dirty_ || resort_ || !(Refresh() <= cellSize_ * kSkinCells)) Rebuild();
}

void Physics::ListTriggers() {
    triggers_.clear();
    // A trigger whose layer reports contacts with nobody is not tested.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i].isTrigger && contactLayers_[bodies_[i].kind & 31u] != 0)
            triggers_.push_back(static_cast<std::uint32_t>(i));
    triggersChanged_ = false;
}

float Physics::Refresh() {
    // In creation order: the reads go one after another (and are asked for ahead), the writes
    // jump to the cells the last sort put each collider in.
    const std::size_t n = colliders_.size();
    const Body* const bodies = bodies_.data();
    const Anchor* const anchors = anchors_.data();
    const std::uint32_t* const slotOf = slotOf_.data();
    Sphere* const entries = entries_.data();
    Sphere* const large = largeSpheres_.data();
    const float cellSize = cellSize_;
    float drift = 0, maxRadius = 0;
    bool wild = false, reshaped = false;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(bodies[i + kAhead].position);
        const Sphere e = ReadSphere(i);
        const float d = std::max(std::fabs(e.x - anchors[i].x), std::fabs(e.z - anchors[i].z));
        drift = d > drift ? d : drift;
        wild |= d != d;  // back from a NaN place: it must be sorted again
        const std::uint32_t slot = slotOf[i];
        if (slot & kLarge) [[unlikely]] {
            large[slot & ~kLarge] = e;
            reshaped |= !(e.r > cellSize);
            continue;
        }
        entries[slot] = e;
        maxRadius = std::max(maxRadius, e.r);
        reshaped |= e.r > cellSize;
    }
    if (wild) return std::numeric_limits<float>::infinity();
    // Found all the same, but a collider grown past a cell widens every query, and one shrunk
    // into a cell is looked at by every query: both are put right at the next sync.
    resort_ = reshaped;
    drift_ = drift;
    maxRadius_ = maxRadius;
    return drift;
}

void Physics::Rebuild() {
    const std::size_t n = colliders_.size();
    hits_.resize(n + 3);
    slotOf_.resize(n);
    anchors_.resize(n);
    large_.clear();
    largeSpheres_.clear();

    // Most rebuilds the crowd stays inside the box of the last one: count its cells while the
    // cells are worked out, and look again only when someone stepped out of it.
    const bool reuseBox = dense_ && cellsX_ > 0;
    const auto width = static_cast<std::uint32_t>(cellsX_), depth = static_cast<std::uint32_t>(cellsZ_);
    const BucketBox box{minCellX_, minCellZ_, width, depth, reuseBox ? width * depth : 0};
    // One slot beyond the box collects the colliders outside it.
    cellStart_.assign(box.buckets + 1, 0);

    Tally tally;
    std::size_t at = 0;
#if defined(__SSE2__)
    // The bucket is worked out in floats there, exact while the box has fewer than 2^24 cells.
    if (box.buckets < (1u << 24)) at = BucketFourAtATime(box, tally);
#endif
    BucketOneAtATime(box, at, tally);
    maxRadius_ = tally.maxRadius;
    drift_ = 0;
    resort_ = false;

    const std::uint32_t* const count = cellStart_.data();
    const bool counted = reuseBox && count[box.buckets] == 0 && box.buckets <= DenseLimit(tally.small);
    SortIntoBuckets(counted ? box.buckets : ChooseLayout(tally.small), tally.small);
    dirty_ = false;
}

#if defined(__SSE2__)
// Four at a time while none of the four is large (SSE2 has no 32-bit multiply, so the bucket is
// worked out in floats); answers how far it came. Locals and raw pointers throughout: the stores
// would otherwise make the compiler reload every member on every step.
std::size_t Physics::BucketFourAtATime(const BucketBox& box, Tally& tally) {
    const std::size_t n = colliders_.size();
    const Body* const bodies = bodies_.data();
    Anchor* const anchors = anchors_.data();
    std::uint32_t* const bucketOf = hits_.data();
    std::uint32_t* const count = cellStart_.data();
    const __m128i left = _mm_set1_epi32(box.x0), top = _mm_set1_epi32(box.z0), none = _mm_set1_epi32(-1);
    const __m128i across = _mm_set1_epi32(static_cast<int>(box.width));
    const __m128i down = _mm_set1_epi32(static_cast<int>(box.depth));
    const __m128i outside = _mm_set1_epi32(static_cast<int>(box.buckets));
    const __m128 rowLength = _mm_set1_ps(static_cast<float>(box.width)), cell = _mm_set1_ps(cellSize_);
    __m128 widest = _mm_setzero_ps();
    alignas(16) std::uint32_t four[4];
    std::size_t at = 0, small = 0;
    for (; at + 4 <= n; at += 4) {
        for (std::size_t k = at + kAhead; k < std::min(at + kAhead + 4, n); ++k) __builtin_prefetch(bodies[k].position);
        const Sphere e0 = ReadSphere(at), e1 = ReadSphere(at + 1), e2 = ReadSphere(at + 2), e3 = ReadSphere(at + 3);
        __m128 x = _mm_load_ps(&e0.x), y = _mm_load_ps(&e1.x);
        __m128 z = _mm_load_ps(&e2.x), r = _mm_load_ps(&e3.x);
        _MM_TRANSPOSE4_PS(x, y, z, r);
        if (_mm_movemask_ps(_mm_cmpgt_ps(r, cell))) break;  // the rest one by one
        anchors[at] = {e0.x, e0.z};
        anchors[at + 1] = {e1.x, e1.z};
        anchors[at + 2] = {e2.x, e2.z};
        anchors[at + 3] = {e3.x, e3.z};
        widest = _mm_max_ps(widest, r);
        const __m128i ux = _mm_sub_epi32(CellsOf(x, invCell_, kCellLimit), left);
        const __m128i uz = _mm_sub_epi32(CellsOf(z, invCell_, kCellLimit), top);
        // Cells are clamped to +-1e9, so these differences cannot overflow.
        const __m128i inside = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(ux, none), _mm_cmplt_epi32(ux, across)),
                                             _mm_and_si128(_mm_cmpgt_epi32(uz, none), _mm_cmplt_epi32(uz, down)));
        const __m128i b = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(uz), rowLength), _mm_cvtepi32_ps(ux)));
        const __m128i bucket = _mm_or_si128(_mm_and_si128(inside, b), _mm_andnot_si128(inside, outside));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bucketOf + at), bucket);
        _mm_store_si128(reinterpret_cast<__m128i*>(four), bucket);
        ++count[four[0]];
        ++count[four[1]];
        ++count[four[2]];
        ++count[four[3]];
        small += 4;
    }
    alignas(16) float radii[4];
    _mm_store_ps(radii, widest);
    tally.maxRadius = std::max(tally.maxRadius, std::max(std::max(radii[0], radii[1]), std::max(radii[2], radii[3])));
    tally.small += small;
    return at;
}
#endif

// The same one at a time from `at` on, and the large colliders (wider than a cell) set apart.
void Physics::BucketOneAtATime(const BucketBox& box, std::size_t at, Tally& tally) {
    const std::size_t n = colliders_.size();
    const Body* const bodies = bodies_.data();
    Anchor* const anchors = anchors_.data();
    std::uint32_t* const bucketOf = hits_.data();
    std::uint32_t* const count = cellStart_.data();
    const float cellSize = cellSize_;
    std::size_t small = tally.small;
    float maxRadius = tally.maxRadius;
    for (; at < n; ++at) {
        if (at + kAhead < n) __builtin_prefetch(bodies[at + kAhead].position);
        const Sphere e = ReadSphere(at);
        anchors[at] = {e.x, e.z};
        if (e.r > cellSize) {
            bucketOf[at] = kLargeBucket;
            slotOf_[at] = kLarge | static_cast<std::uint32_t>(large_.size());
            large_.push_back(static_cast<std::uint32_t>(at));
            largeSpheres_.push_back(e);
            continue;
        }
        maxRadius = e.r > maxRadius ? e.r : maxRadius;
        const auto [cx, cz] = CellOf(e);
        const auto ux = static_cast<std::uint32_t>(cx - box.x0), uz = static_cast<std::uint32_t>(cz - box.z0);
        const std::uint32_t b = ux < box.width && uz < box.depth ? uz * box.width + ux : box.buckets;
        bucketOf[at] = b;
        ++count[b];
        ++small;
    }
    tally.small = small;
    tally.maxRadius = maxRadius;
}

// Counting sort by bucket: the running sums make each bucket's count its end; walking the
// colliders backwards then fills every bucket from its end, which leaves it in creation order
// and its count the bucket's start.
void Physics::SortIntoBuckets(std::uint32_t buckets, std::size_t small) {
    const std::size_t n = colliders_.size();
    const Body* const bodies = bodies_.data();
    const std::uint32_t* const bucketOf = hits_.data();
    std::uint32_t* const start = cellStart_.data();
    std::uint32_t sum = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) start[b] = sum += start[b];
    start[buckets] = static_cast<std::uint32_t>(small);
    entryCount_ = small;
    entries_.resize(small + 3);
    entryIndex_.resize(small);
    entryCollider_.resize(small);
    entryKind_.resize(small + 3);
    Sphere* const entries = entries_.data();
    std::uint32_t* const indexOf = entryIndex_.data();
    Collider** const colliderOf = entryCollider_.data();
    std::uint32_t* const kindOf = entryKind_.data();
    std::uint32_t* const slotOf = slotOf_.data();
    // The places are read again rather than kept from the pass above: the same reads give the
    // same spheres, and a copy of every sphere would be sixteen bytes per collider held for this.
    for (std::size_t i = n; i-- > 0;) {
        if (i >= kAhead) __builtin_prefetch(bodies[i - kAhead].position);
        const std::uint32_t b = bucketOf[i];
        if (b == kLargeBucket) continue;
        const std::uint32_t slot = --start[b];
        entries[slot] = ReadSphere(i);
        indexOf[slot] = static_cast<std::uint32_t>(i);
        colliderOf[slot] = colliders_[i];
        kindOf[slot] = bodies[i].kind;
        slotOf[i] = slot;
    }
}

template <class BucketOfCell>
void Physics::CountBuckets(std::uint32_t buckets, BucketOfCell&& bucketOfCell) {
    // The cells come again from the same positions: the same floats give the same cells.
    cellStart_.assign(buckets + 1, 0);
    std::uint32_t* const count = cellStart_.data();
    std::uint32_t* const bucketOf = hits_.data();
    const Anchor* const anchors = anchors_.data();
    for (std::size_t i = 0; i < anchors_.size(); ++i) {
        if (bucketOf[i] == kLargeBucket) continue;
        const auto [cx, cz] = CellOf(anchors[i]);
        const std::uint32_t b = bucketOfCell(cx, cz);
        bucketOf[i] = b;
        ++count[b];
    }
}

std::uint32_t Physics::ChooseLayout(std::size_t small) {
    // The box of occupied cells; row by row when the colliders fill it well enough, else hashed.
    int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
    int minZ = minX, maxZ = maxX;
    for (std::size_t i = 0; i < anchors_.size(); ++i) {
        if (hits_[i] == kLargeBucket) continue;
        const auto [cx, cz] = CellOf(anchors_[i]);
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minZ = std::min(minZ, cz);
        maxZ = std::max(maxZ, cz);
    }
    if (small == 0) minX = maxX = minZ = maxZ = 0;
    const std::uint64_t boxCells =
        static_cast<std::uint64_t>(maxX - minX + 1) * static_cast<std::uint64_t>(maxZ - minZ + 1);
    dense_ = boxCells <= DenseLimit(small);
    if (dense_) {
        minCellX_ = minX;
        minCellZ_ = minZ;
        cellsX_ = maxX - minX + 1;
        cellsZ_ = maxZ - minZ + 1;
        const auto buckets = static_cast<std::uint32_t>(boxCells);
        CountBuckets(buckets, [this](int cx, int cz) {
            return static_cast<std::uint32_t>((cz - minCellZ_) * cellsX_ + (cx - minCellX_));
        });
        return buckets;
    }
    std::uint32_t buckets = 64;
    while (buckets < 2 * small) buckets <<= 1;
    mask_ = buckets - 1;
    if (stamps_.size() != buckets) {
        stamps_.assign(buckets, 0);
        stamp_ = 0;
    }
    CountBuckets(buckets, [this](int cx, int cz) { return CellHash(cx, cz); });
    return buckets;
}

void Physics::EnsureBuilt() {
    if (dirty_) SyncTransforms();
}

template <class Visit>
void Physics::VisitCandidates(const Vector3& center, float radius, Visit&& visit) {
    if (entryCount_ == 0) return;
    const float reach = radius + maxRadius_ + drift_;
    int x0 = CellOf(center.x - reach), x1 = CellOf(center.x + reach);
    int z0 = CellOf(center.z - reach), z1 = CellOf(center.z + reach);
    if (dense_) {
        x0 = std::max(x0, minCellX_) - minCellX_;
        x1 = std::min(x1, minCellX_ + cellsX_ - 1) - minCellX_;
        z0 = std::max(z0, minCellZ_) - minCellZ_;
        z1 = std::min(z1, minCellZ_ + cellsZ_ - 1) - minCellZ_;
        if (x0 > x1 || z0 > z1) return;
        // The cells of one row are neighbours in the table: one run of entries per row.
        for (int z = z0; z <= z1; ++z) {
            const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(cellsX_);
            visit(cellStart_[row + static_cast<std::size_t>(x0)], cellStart_[row + static_cast<std::size_t>(x1) + 1]);
        }
        return;
    }
    const std::uint64_t cells = static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(z1 - z0 + 1);
    // A query wider than the table looks at every bucket once.
    if (cells >= stamps_.size()) {
        visit(0, static_cast<std::uint32_t>(entryCount_));
        return;
    }
    // Two cells of one query can share a hash bucket; visit each bucket once.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    for (int cx = x0; cx <= x1; ++cx) {
        for (int cz = z0; cz <= z1; ++cz) {
            const std::uint32_t cell = CellHash(cx, cz);
            if (stamps_[cell] == stamp_) continue;
            stamps_[cell] = stamp_;
            visit(cellStart_[cell], cellStart_[cell + 1]);
        }
    }
}

#if defined(__SSE2__)
namespace {

// For each mask of four lanes, the lanes set in it, first to last: storing a quad's first slot
// plus these, then stepping by the count, writes the hits among four entries without a branch.
struct LaneTable {
    alignas(16) std::int32_t lanes[16][4];
    std::uint32_t count[16];
};
constexpr LaneTable MakeLaneTable() {
    LaneTable t{};
    for (int m = 0; m < 16; ++m) {
        int k = 0;
        for (int lane = 0; lane < 4; ++lane)
            if (m >> lane & 1) t.lanes[m][k++] = lane;
        t.count[m] = static_cast<std::uint32_t>(k);
    }
    return t;
}
constexpr LaneTable kLaneTable = MakeLaneTable();

}  // namespace
#endif

template <bool kFiltered>
std::uint32_t* Physics::TouchingIn(std::uint32_t* w, std::uint32_t from, std::uint32_t to, const Vector3& center,
                                   float radius, const KindTest& test) const {
    if (from == to) return w;
#if defined(__SSE2__)
    // The same operations in the same order as the test one entry at a time, four entries at
    // once (no fused multiply-add either way), so the same entries touch.
    const __m128 cx = _mm_set1_ps(center.x), cy = _mm_set1_ps(center.y), cz = _mm_set1_ps(center.z);
    const __m128 r = _mm_set1_ps(radius);
    const __m128i end = _mm_set1_epi32(static_cast<int>(to));  // lanes past it are masked off
    const Sphere* e = entries_.data() + from;
    const std::uint32_t* const kinds = entryKind_.data();
    for (std::uint32_t first = from; first < to; first += 4, e += 4) {
        __m128 x = _mm_load_ps(&e[0].x), y = _mm_load_ps(&e[1].x), z = _mm_load_ps(&e[2].x), er = _mm_load_ps(&e[3].x);
        _MM_TRANSPOSE4_PS(x, y, z, er);
        const __m128 dx = _mm_sub_ps(x, cx), dy = _mm_sub_ps(y, cy), dz = _mm_sub_ps(z, cz);
        const __m128 reach = _mm_add_ps(r, er);
        const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128i slots = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(first)), _mm_setr_epi32(0, 1, 2, 3));
        const __m128 hit =
            _mm_and_ps(_mm_cmple_ps(d2, _mm_mul_ps(reach, reach)), _mm_castsi128_ps(_mm_cmpgt_epi32(end, slots)));
        auto mask = static_cast<std::uint32_t>(_mm_movemask_ps(hit));
        if constexpr (kFiltered) {
            const std::uint32_t* const k = kinds + first;
            mask &= test.Passes(k[0]) | test.Passes(k[1]) << 1 | test.Passes(k[2]) << 2 | test.Passes(k[3]) << 3;
        }
        const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(kLaneTable.lanes[mask]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), _mm_add_epi32(_mm_set1_epi32(static_cast<int>(first)), lanes));
        w += kLaneTable.count[mask];
    }
#else
    for (std::uint32_t s = from; s != to; ++s) {
        const Sphere& e = entries_[s];
        const float dx = e.x - center.x, dy = e.y - center.y, dz = e.z - center.z;
        const float reach = radius + e.r;
        *w = s;
        if constexpr (kFiltered)
            w += (dx * dx + dy * dy + dz * dz <= reach * reach) & test.Passes(entryKind_[s]);
        else
            w += dx * dx + dy * dy + dz * dz <= reach * reach;
    }
#endif
    return w;
}

template <bool kFiltered>
std::size_t Physics::CollectHits(const Vector3& center, float radius, const KindTest& test) {
    EnsureBuilt();
    // hits_ has room for every collider and three more, and a query finds each at most once, so
    // the writes need no checks; the hit test decides only whether the write is kept.
    std::uint32_t* const first = hits_.data();
    std::uint32_t* w = first;
    for (std::uint32_t k = 0; k < large_.size(); ++k) {
        const Sphere& e = largeSpheres_[k];
        const float dx = e.x - center.x, dy = e.y - center.y, dz = e.z - center.z;
        const float reach = radius + e.r;
        *w = kLarge | k;
        w += (dx * dx + dy * dy + dz * dz <= reach * reach) & (!kFiltered || test.Passes(bodies_[large_[k]].kind));
    }
    VisitCandidates(center, radius, [&](std::uint32_t from, std::uint32_t to) {
        w = TouchingIn<kFiltered>(w, from, to, center, radius, test);
    });
    return static_cast<std::size_t>(w - first);
}

void Physics::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter,
                            std::vector<Collider*>& out) {
    out.clear();
    std::size_t count = 0;
    if (filter.TakesEverything()) {
        count = CollectHits<false>(center, radius, {});
    } else if (const KindTest test = TestOf(filter); test.possible) {
        count = CollectHits<true>(center, radius, test);
    }
    out.resize(count);
    const std::uint32_t* const hits = hits_.data();
    Collider* const* const colliderOf = entryCollider_.data();
    std::size_t k = 0;
    for (; k < count && hits[k] & kLarge; ++k) out[k] = colliders_[large_[hits[k] & ~kLarge]];
    for (; k < count; ++k) out[k] = colliderOf[hits[k]];
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out);
    return out;
}

void Physics::OverlapSphereBruteForce(const Vector3& center, float radius, const QueryFilter& filter,
                                      std::vector<Collider*>& out) const {
    out.clear();
    for (Collider* c : colliders_) {
        if (!c) continue;
        if (!(filter.layers & QueryFilter::LayerBit(c->layer_))) continue;
        if (!filter.tag.empty() && !c->gameObject().CompareTag(filter.tag)) continue;
        const Vector3 p = c->WorldCenter();
        const float reach = radius + c->radius_;
        if (Vector3::SqrDistance(p, center) <= reach * reach) out.push_back(c);
    }
}

Collider* Physics::NearestByScan(const Vector3& center, float radius, const KindTest& test, void* context,
                                 AcceptFn accept) {
    const std::size_t count = CollectHits<true>(center, radius, test);
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < count; ++k) {
        const Sphere e = SphereAt(hits_[k]);
        const float d = Vector3::Distance({e.x, e.y, e.z}, center);
        if (!(d < bestDistance)) continue;
        Collider* c = colliders_[IndexAt(hits_[k])];
        if (accept && !accept(context, *c)) continue;
        best = c;
        bestDistance = d;
    }
    return best;
}

// One nearest search: the winner so far (its distance and its place in OverlapSphere's order:
// the large colliders first, in creation order, then the grid's entries in table order) and the
// batch of candidates being weighed. Each batch (the large colliders, then one ring of cells)
// writes down who touches the sphere, passes the filter and is no farther than the winner; those
// are then asked in order of distance and place, so accept is asked about as few as can be.
struct Physics::NearestSearch {
    const Physics& physics;
    const Vector3 center;
    const float radius;
    const KindTest test;
    void* const context;
    const AcceptFn accept;
    Candidate* const first;
    Candidate* end = first;
    Collider* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    std::uint32_t bestPlace = 0;

    void Note(const Sphere& e, std::uint32_t kind, std::uint32_t index, std::uint32_t place) {
        end = Noted(end, e, kind, index, place, center, radius, test, bestDistance);
    }

    // The entries from..to of the grid's table. What the loop reads is taken into locals first:
    // a candidate's stores would otherwise make the compiler read the search's fields again for
    // every entry.
    void NoteRun(const Sphere* entries, const std::uint32_t* kindOf, const std::uint32_t* indexOf, std::uint32_t from,
                 std::uint32_t to, std::uint32_t firstPlace) {
        const Vector3 c = center;
        const float r = radius, farthest = bestDistance;
        const KindTest t = test;
        Candidate* w = end;
        for (std::uint32_t s = from; s != to; ++s)
            w = Noted(w, entries[s], kindOf[s], indexOf[s], firstPlace + s, c, r, t, farthest);
        end = w;
    }

    // Writes the sphere down at w and answers where the next goes: past it when it touches the
    // sphere searched, passes the filter and is no farther than the winner, else at w again.
    static Candidate* Noted(Candidate* w, const Sphere& e, std::uint32_t kind, std::uint32_t index, std::uint32_t place,
                            const Vector3& c, float r, const KindTest& t, float farthest) {
        const float dx = e.x - c.x, dy = e.y - c.y, dz = e.z - c.z;
        const float touch = r + e.r;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const float d = std::sqrt(d2);
        *w = {d, place, index};
        return w + ((d2 <= touch * touch) & t.Passes(kind) & (d <= farthest));
    }

    // Puts the batch in order and asks accept about its candidates until one wins or none can.
    void Settle() {
        if (end == first) return;
        Order();
        for (const Candidate* c = first; c != end; ++c) {
            if (best && (c->distance > bestDistance || (c->distance == bestDistance && c->place > bestPlace))) break;
            Collider* collider = physics.colliders_[c->index];
            if (accept && !accept(context, *collider)) continue;
            best = collider;
            bestDistance = c->distance;
            bestPlace = c->place;
            break;
        }
        end = first;
    }

    void Order() {
        const auto before = [](const Candidate& a, const Candidate& b) {
            return a.distance < b.distance || (a.distance == b.distance && a.place < b.place);
        };
        // Places differ, so any sort gives the one order; the few found near a hero are put in
        // order in place, without the set-up of a general sort.
        constexpr std::ptrdiff_t kFew = 16;
        if (end - first > kFew) {
            std::sort(first, end, before);
            return;
        }
        for (Candidate* i = first + 1; i < end; ++i) {
            const Candidate c = *i;
            Candidate* j = i;
            for (; j != first && before(c, j[-1]); --j) *j = j[-1];
            *j = c;
        }
    }
};

Collider* Physics::NearestMatching(const Vector3& center, float radius, const QueryFilter& filter, void* context,
                                   AcceptFn accept) {
    const KindTest test = TestOf(filter);
    if (!test.possible) return nullptr;
    EnsureBuilt();
    const float reach = radius + maxRadius_ + drift_;
    // Hashed cells have no rings to walk, and far-off or wild places no cells to trust.
    constexpr float kFar = 1.0e6f;
    if (!dense_ ||
        !(std::fabs(center.x) < kFar && std::fabs(center.z) < kFar && std::fabs(center.y) < kFar && reach < kFar))
        return NearestByScan(center, radius, test, context, accept);

    const std::size_t most = entryCount_ + large_.size();
    if (candidates_.size() < most) candidates_.resize(most);
    NearestSearch search{*this, center, radius, test, context, accept, candidates_.data()};
    const auto large = static_cast<std::uint32_t>(large_.size());
    for (std::uint32_t k = 0; k < large; ++k) search.Note(largeSpheres_[k], bodies_[large_[k]].kind, large_[k], k);
    search.Settle();
    if (entryCount_ == 0) return search.best;

    // The box OverlapSphere looks at, in cells of the table.
    const CellBox box{std::max(CellOf(center.x - reach), minCellX_) - minCellX_,
                      std::min(CellOf(center.x + reach), minCellX_ + cellsX_ - 1) - minCellX_,
                      std::max(CellOf(center.z - reach), minCellZ_) - minCellZ_,
                      std::min(CellOf(center.z + reach), minCellZ_ + cellsZ_ - 1) - minCellZ_};
    if (box.x0 > box.x1 || box.z0 > box.z1) return search.best;
    // A box with more cells than the table has entries (a few heroes and enemies on the field)
    // costs less read as one run of every entry than walked ring by ring; the touch test keeps
    // only those the box would have found, and one settle orders them as the rings would.
    const auto boxCells = static_cast<std::size_t>(box.x1 - box.x0 + 1) * static_cast<std::size_t>(box.z1 - box.z0 + 1);
    if (entryCount_ <= boxCells) {
        NoteEntries(search, 0, static_cast<std::uint32_t>(entryCount_));
        search.Settle();
    } else {
        WalkRings(search, box, reach);
    }
    return search.best;
}

void Physics::NoteEntries(NearestSearch& search, std::uint32_t from, std::uint32_t to) const {
    search.NoteRun(entries_.data(), entryKind_.data(), entryIndex_.data(), from, to,
                   static_cast<std::uint32_t>(large_.size()));
}

// Walks the box's cells ring by ring out from the centre's cell, weighing each ring's entries,
// until nobody farther out can beat the winner.
void Physics::WalkRings(NearestSearch& search, const CellBox& box, float reach) const {
    const Vector3& center = search.center;
    const int ox = CellOf(center.x), oz = CellOf(center.z);
    const int cx = ox - minCellX_, cz = oz - minCellZ_;
    // Anyone in ring k (cells k steps away, counting diagonals as one) is at least k - 1 whole
    // cells plus the centre's margin to its own cell's edges away, less what they strayed and a
    // little for the rounding of cells.
    const float fx = center.x - static_cast<float>(ox) * cellSize_, fz = center.z - static_cast<float>(oz) * cellSize_;
    const float margin = std::max(0.0f, std::min(std::min(fx, cellSize_ - fx), std::min(fz, cellSize_ - fz)));
    const float slack = drift_ + 1.0e-5f * (std::fabs(center.x) + std::fabs(center.z) + reach + 1.0f);
    const int firstRing = std::max({0, box.x0 - cx, cx - box.x1, box.z0 - cz, cz - box.z1});
    const int lastRing = std::max({cx - box.x0, box.x1 - cx, cz - box.z0, box.z1 - cz});
    // The entries of row z from cell xa to cell xb, as far as they lie in the box.
    const auto run = [&](int z, int xa, int xb) {
        if (z < box.z0 || z > box.z1) return;
        xa = std::max(xa, box.x0);
        xb = std::min(xb, box.x1);
        if (xa > xb) return;
        const std::size_t row = static_cast<std::size_t>(z) * static_cast<std::size_t>(cellsX_);
        NoteEntries(search, cellStart_[row + static_cast<std::size_t>(xa)],
                    cellStart_[row + static_cast<std::size_t>(xb) + 1]);
    };
    for (int k = firstRing; k <= lastRing; ++k) {
        if (search.best && k > 0 && static_cast<float>(k - 1) * cellSize_ + margin - slack > search.bestDistance) break;
        run(cz - k, cx - k, cx + k);
        if (k > 0) {
            run(cz + k, cx - k, cx + k);
            for (int z = std::max(cz - k + 1, box.z0); z <= std::min(cz + k - 1, box.z1); ++z) {
                run(z, cx - k, cx - k);
                run(z, cx + k, cx + k);
            }
        }
        search.Settle();
    }
}

void Physics::DetectContacts() {
    EnsureBuilt();
    newContacts_.clear();
    const std::uint32_t* const triggers = triggers_.data();
    const std::size_t triggerCount = triggers_.size();
    for (std::size_t t = 0; t < triggerCount; ++t) {
        Collider* c = colliders_[triggers[t]];
        if (!c || !c->isTrigger_) continue;
        const KindTest test{contactLayers_[bodies_[triggers[t]].kind & 31u], kNoTag, true, true};
        const std::size_t count = CollectHits<true>(c->WorldCenter(), c->radius_, test);
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint32_t index = IndexAt(hits_[k]);
            Collider* other = colliders_[index];
            if (!other) continue;
            if (other == c || &other->gameObject() == &c->gameObject()) continue;
            // A pair of triggers is seen from both sides; count it once.
            if (other->isTrigger_ && other->order_ < c->order_ &&
                std::binary_search(triggers, triggers + triggerCount, index))
                continue;
            const std::uint64_t lo = std::min(c->order_, other->order_), hi = std::max(c->order_, other->order_);
            newContacts_.push_back(lo << 32 | (hi & 0xffffffffu));
        }
    }
    std::sort(newContacts_.begin(), newContacts_.end());
    newContacts_.erase(std::unique(newContacts_.begin(), newContacts_.end()), newContacts_.end());

    began_.clear();
    auto findByOrder = [&](std::uint64_t order) -> Collider* {
        const std::ptrdiff_t at = SlotOf(static_cast<std::uint32_t>(order));
        return at >= 0 ? colliders_[at] : nullptr;
    };
    std::size_t old = 0;
    for (const std::uint64_t pair : newContacts_) {
        while (old < contacts_.size() && contacts_[old] < pair) ++old;
        if (old < contacts_.size() && contacts_[old] == pair) continue;
        Collider* a = findByOrder(pair >> 32);
        Collider* b = findByOrder(pair & 0xffffffffu);
        if (a && b) began_.emplace_back(*a, *b);
    }
    std::swap(contacts_, newContacts_);

    // Callbacks may destroy or move things; they run after the bookkeeping.
    for (auto& [a, b] : began_) {
        for (int side = 0; side < 2; ++side) {
            Ref<Collider> self = side == 0 ? a : b;
            Ref<Collider> other = side == 0 ? b : a;
            if (!self || !other) continue;
            SceneObject& obj = self->gameObject();
            for (std::size_t k = 0; k < obj.components().size(); ++k) {
                Component* comp = obj.components()[k].get();
                if (!other) break;
                if (comp->isActiveAndEnabled() && !comp->IsBeingDestroyed()) comp->OnTriggerContact(*other);
            }
        }
    }
}

}  // namespace engine
