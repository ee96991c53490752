#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <limits>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

Vector3 Collider::WorldCenter() const { return transform().position() + center; }

void Collider::OnEnabled() { scene().physics().Add(*this); }
void Collider::OnDisabled() { scene().physics().Remove(*this); }

void Physics::Add(Collider& c) {
    static std::uint64_t nextOrder = 1;
    c.transform_ = &c.gameObject().transform();
    if (c.order_ == 0) c.order_ = nextOrder++;
    // Colliders come in creation order almost always; a re-enabled old one is put in its place.
    if (orders_.empty() || orders_.back() < c.order_) {
        colliders_.push_back(&c);
        orders_.push_back(c.order_);
    } else {
        const auto it = std::lower_bound(orders_.begin(), orders_.end(), c.order_);
        const auto at = it - orders_.begin();
        if (it != orders_.end() && *it == c.order_) {
            if (!colliders_[at]) --removed_;
            colliders_[at] = &c;
        } else {
            orders_.insert(it, c.order_);
            colliders_.insert(colliders_.begin() + at, &c);
        }
    }
    dirty_ = true;
}

void Physics::Remove(Collider& c) {
    const auto it = std::lower_bound(orders_.begin(), orders_.end(), c.order_);
    if (it == orders_.end() || *it != c.order_) return;
    Collider*& slot = colliders_[it - orders_.begin()];
    if (!slot) return;
    slot = nullptr;
    ++removed_;
    dirty_ = true;
}

void Physics::Compact() {
    if (removed_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < colliders_.size(); ++r) {
        if (!colliders_[r]) continue;
        colliders_[w] = colliders_[r];
        orders_[w] = orders_[r];
        ++w;
    }
    colliders_.resize(w);
    orders_.resize(w);
    removed_ = 0;
}

void Physics::SetCellSize(float size) {
    cellSize_ = size;
    invCell_ = 1.0f / size;
    cellsX_ = cellsZ_ = 0;  // the box is counted in cells of the old size
    dirty_ = true;
}

int Physics::CellOf(float v) const {
    // Clamped so that far-off (or wild, even NaN) coordinates stay a valid cell index; a floor
    // by hand without branches, as std::floor is a slow call without SSE4.1.
#if defined(__SSE2__)
    // maxss answers its second operand when the first is NaN.
    const __m128 s = _mm_min_ss(_mm_max_ss(_mm_set_ss(v * invCell_), _mm_set_ss(-1.0e9f)), _mm_set_ss(1.0e9f));
    const int i = _mm_cvttss_si32(s);
    return i - _mm_comigt_ss(_mm_cvtsi32_ss(s, i), s);
#else
    float s = v * invCell_;
    s = s >= -1.0e9f ? s : -1.0e9f;
    s = s <= 1.0e9f ? s : 1.0e9f;
    const int i = static_cast<int>(s);
    return i - (static_cast<float>(i) > s);
#endif
}

void Physics::SyncTransforms() {
    Compact();
    const std::size_t n = colliders_.size();
    unsorted_.resize(n);
    buckets_.resize(n);
    triggers_.resize(n);
    hits_.resize(n);
    large_.clear();

    // Most steps the crowd stays inside the box of the last rebuild: count its cells while the
    // positions are read, and look again only when someone stepped out of it.
    const bool reuseBox = dense_ && cellsX_ > 0;
    const int x0 = minCellX_, z0 = minCellZ_;
    const auto width = static_cast<std::uint32_t>(cellsX_), depth = static_cast<std::uint32_t>(cellsZ_);
    const std::uint32_t boxBuckets = reuseBox ? width * depth : 0;
    // One slot beyond the box collects the colliders outside it.
    cellStart_.assign(boxBuckets + 1, 0);

    // Positions, cells and the box of occupied cells. Locals and raw pointers throughout: the
    // stores would otherwise make the compiler reload every member on every step.
    std::size_t small = 0, triggerCount = 0;
    int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
    int minZ = minX, maxZ = maxX;
    float maxRadius = 0;
    Collider* const* const colliders = colliders_.data();
    Entry* const unsorted = unsorted_.data();
    std::uint32_t* const bucketOf = buckets_.data();
    std::uint32_t* const triggers = triggers_.data();
    std::uint32_t* const count = cellStart_.data();
    // Colliders and their objects live all over the heap: fetch them ahead, the collider a few
    // steps before its object, so the loop does not wait on memory for each one.
    constexpr std::size_t kAheadCollider = 16, kAheadObject = 8;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kAheadCollider < n) __builtin_prefetch(&colliders[i + kAheadCollider]->transform_);
        if (i + kAheadObject < n) __builtin_prefetch(&colliders[i + kAheadObject]->transform_->localPosition);
        const Collider& c = *colliders[i];
        const Transform& t = *c.transform_;
        const Vector3 p = (t.parent() ? t.position() : t.localPosition) + c.center;
        const float r = c.radius;
        triggers[triggerCount] = static_cast<std::uint32_t>(i);
        triggerCount += c.isTrigger;
        const Entry e{p.x, p.y, p.z, r, static_cast<std::uint32_t>(i)};
        if (IsLarge(r)) {
            large_.push_back(e);
            continue;
        }
        maxRadius = r > maxRadius ? r : maxRadius;
        const int cx = CellOf(p.x), cz = CellOf(p.z);
        minX = cx < minX ? cx : minX;
        maxX = cx > maxX ? cx : maxX;
        minZ = cz < minZ ? cz : minZ;
        maxZ = cz > maxZ ? cz : maxZ;
        const auto ux = static_cast<std::uint32_t>(cx - x0), uz = static_cast<std::uint32_t>(cz - z0);
        const std::uint32_t b = ux < width && uz < depth ? uz * width + ux : boxBuckets;
        unsorted[small] = e;
        bucketOf[small] = b;
        ++small;
    }
    maxRadius_ = maxRadius;
    triggerCount_ = triggerCount;
    for (std::size_t i = 0; i < small; ++i) ++count[bucketOf[i]];

    if (small == 0) minX = maxX = minZ = maxZ = 0;
    const std::uint64_t boxCells = static_cast<std::uint64_t>(maxX - minX + 1) * static_cast<std::uint64_t>(maxZ - minZ + 1);
    const std::uint64_t denseLimit = std::max<std::uint64_t>(4 * small, 4096);
    dense_ = boxCells <= denseLimit;
    std::uint32_t buckets;
    if (dense_ && reuseBox && count[boxBuckets] == 0 && boxBuckets <= denseLimit) {
        buckets = boxBuckets;  // counted already
    } else if (dense_) {
        minCellX_ = minX;
        minCellZ_ = minZ;
        cellsX_ = maxX - minX + 1;
        cellsZ_ = maxZ - minZ + 1;
        buckets = static_cast<std::uint32_t>(boxCells);
        CountBuckets(small, buckets, [this](int cx, int cz) {
            return static_cast<std::uint32_t>((cz - minCellZ_) * cellsX_ + (cx - minCellX_));
        });
    } else {
        buckets = 64;
        while (buckets < 2 * small) buckets <<= 1;
        mask_ = buckets - 1;
        if (stamps_.size() != buckets) {
            stamps_.assign(buckets, 0);
            stamp_ = 0;
        }
        CountBuckets(small, buckets, [this](int cx, int cz) { return CellHash(cx, cz); });
    }

    // Counting sort by bucket: the running sums make each bucket's count its end; walking the
    // colliders backwards then fills every bucket from its end, which leaves it in creation
    // order and its count the bucket's start.
    std::uint32_t* const start = cellStart_.data();
    std::uint32_t sum = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) start[b] = sum += start[b];
    start[buckets] = static_cast<std::uint32_t>(small);
    entries_.resize(small);
    Entry* const entries = entries_.data();
    for (std::size_t i = small; i-- > 0;) entries[--start[bucketOf[i]]] = unsorted[i];
    dirty_ = false;
}

template <class BucketOfCell>
void Physics::CountBuckets(std::size_t small, std::uint32_t buckets, BucketOfCell&& bucketOfCell) {
    // The cells come again from the stored positions: the same floats give the same cells.
    cellStart_.assign(buckets + 1, 0);
    std::uint32_t* const count = cellStart_.data();
    std::uint32_t* const bucketOf = buckets_.data();
    const Entry* const unsorted = unsorted_.data();
    for (std::size_t i = 0; i < small; ++i) {
        const std::uint32_t b = bucketOfCell(CellOf(unsorted[i].x), CellOf(unsorted[i].z));
        bucketOf[i] = b;
        ++count[b];
    }
}

void Physics::EnsureBuilt() {
    if (dirty_) SyncTransforms();
}

template <class Visit>
void Physics::VisitCandidates(const Vector3& center, float radius, Visit&& visit) {
    if (!large_.empty()) visit(large_.data(), large_.data() + large_.size());
    if (entries_.empty()) return;
    const Entry* const base = entries_.data();
    const float reach = radius + maxRadius_;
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
            visit(base + cellStart_[row + static_cast<std::size_t>(x0)], base + cellStart_[row + static_cast<std::size_t>(x1) + 1]);
        }
        return;
    }
    const std::uint64_t cells = static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(z1 - z0 + 1);
    // A query wider than the table looks at every bucket once.
    if (cells >= stamps_.size()) {
        visit(base, base + entries_.size());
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
            visit(base + cellStart_[cell], base + cellStart_[cell + 1]);
        }
    }
}

std::size_t Physics::CollectHits(const Vector3& center, float radius) {
    EnsureBuilt();
    // hits_ has room for every collider and a query finds each at most once, so the writes
    // need no checks; the hit test decides only whether the write is kept (no branch to miss).
    std::uint32_t* const first = hits_.data();
    std::uint32_t* w = first;
    VisitCandidates(center, radius, [&](const Entry* e, const Entry* end) {
        for (; e != end; ++e) {
            const float dx = e->x - center.x, dy = e->y - center.y, dz = e->z - center.z;
            const float reach = radius + e->r;
            *w = e->index;
            w += dx * dx + dy * dy + dz * dz <= reach * reach;
        }
    });
    return static_cast<std::size_t>(w - first);
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out) {
    out.clear();
    const std::size_t count = CollectHits(center, radius);
    const std::int32_t* const hits = reinterpret_cast<const std::int32_t*>(hits_.data());
    if (count <= kRankSortLimit) {
        // A handful of hits: each one's place is the number of smaller ones. Branch-free, so
        // it beats a comparison sort, whose every comparison is a coin toss for the predictor.
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t v = hits[i];
            std::size_t rank = 0;
            for (std::size_t j = 0; j < count; ++j) rank += hits[j] < v;
            out[rank] = colliders_[static_cast<std::uint32_t>(v)];
        }
    } else {
        std::sort(hits_.begin(), hits_.begin() + static_cast<std::ptrdiff_t>(count));
        out.reserve(count);
        for (std::size_t k = 0; k < count; ++k) out.push_back(colliders_[hits_[k]]);
    }
    // The grid is rebuilt after any removal, so this only guards against misuse.
    std::erase(out, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out);
    return out;
}

void Physics::OverlapSphereBruteForce(const Vector3& center, float radius, std::vector<Collider*>& out) const {
    out.clear();
    for (Collider* c : colliders_) {
        if (!c) continue;
        const Vector3 p = c->WorldCenter();
        const float reach = radius + c->radius;
        if (Vector3::SqrDistance(p, center) <= reach * reach) out.push_back(c);
    }
}

void Physics::DetectContacts() {
    EnsureBuilt();
    newContacts_.clear();
    const std::uint32_t* const triggers = triggers_.data();
    for (std::size_t t = 0; t < triggerCount_; ++t) {
        Collider* c = colliders_[triggers[t]];
        if (!c || !c->isTrigger) continue;
        const std::size_t count = CollectHits(c->WorldCenter(), c->radius);
        for (std::size_t k = 0; k < count; ++k) {
            Collider* other = colliders_[hits_[k]];
            if (!other) continue;
            if (other == c || &other->gameObject() == &c->gameObject()) continue;
            // A pair of triggers is seen from both sides; count it once.
            if (other->isTrigger && other->order_ < c->order_ && std::binary_search(triggers, triggers + triggerCount_, hits_[k]))
                continue;
            const std::uint64_t lo = std::min(c->order_, other->order_), hi = std::max(c->order_, other->order_);
            newContacts_.push_back(lo << 32 | (hi & 0xffffffffu));
        }
    }
    std::sort(newContacts_.begin(), newContacts_.end());
    newContacts_.erase(std::unique(newContacts_.begin(), newContacts_.end()), newContacts_.end());

    began_.clear();
    auto findByOrder = [&](std::uint64_t order) -> Collider* {
        const auto it = std::lower_bound(orders_.begin(), orders_.end(), order);
        return it != orders_.end() && *it == order ? colliders_[it - orders_.begin()] : nullptr;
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
