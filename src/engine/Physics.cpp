#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Collider.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

Vector3 Collider::WorldCenter() const { return transform().position() + center; }

void Collider::OnEnabled() { scene().physics().Add(*this); }
void Collider::OnDisabled() { scene().physics().Remove(*this); }

void Physics::Add(Collider& c) {
    static std::uint64_t nextOrder = 1;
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
    dirty_ = true;
}

int Physics::CellOf(float v) const {
    // Clamped so that far-off (or wild) coordinates stay a valid cell index.
    return static_cast<int>(std::clamp(std::floor(v * invCell_), -1.0e9f, 1.0e9f));
}

void Physics::SyncTransforms() {
    Compact();
    const std::size_t n = colliders_.size();
    std::uint32_t tableSize = 64;
    while (tableSize < 2 * n) tableSize <<= 1;
    mask_ = tableSize - 1;
    cellStart_.assign(tableSize + 1, 0);
    unsorted_.resize(n);
    entryCell_.resize(n);
    large_.clear();
    maxRadius_ = 0;

    // Counting sort of the colliders by cell: count, prefix sums, scatter.
    std::size_t small = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Collider* c = colliders_[i];
        const Vector3 p = c->WorldCenter();
        const float r = c->radius;
        const Entry e{p.x, p.y, p.z, r, static_cast<std::uint32_t>(i)};
        if (IsLarge(r)) {
            large_.push_back(e);
            continue;
        }
        maxRadius_ = std::max(maxRadius_, r);
        unsorted_[small] = e;
        const std::uint32_t cell = CellHash(CellOf(p.x), CellOf(p.z));
        entryCell_[small++] = cell;
        ++cellStart_[cell + 1];
    }
    for (std::uint32_t i = 0; i < tableSize; ++i) cellStart_[i + 1] += cellStart_[i];
    entries_.resize(small);
    visited_.assign(cellStart_.begin(), cellStart_.end() - 1);  // used as write cursors here
    for (std::size_t i = 0; i < small; ++i) entries_[visited_[entryCell_[i]]++] = unsorted_[i];
    visited_.clear();
    if (stamps_.size() != tableSize) {
        stamps_.assign(tableSize, 0);
        stamp_ = 0;
    }
    dirty_ = false;
}

void Physics::EnsureBuilt() {
    if (dirty_) SyncTransforms();
}

template <class Visit>
void Physics::VisitCandidates(const Vector3& center, float radius, Visit&& visit) {
    for (const Entry& e : large_) visit(e);
    if (entries_.empty()) return;
    const float reach = radius + maxRadius_;
    const int x0 = CellOf(center.x - reach), x1 = CellOf(center.x + reach);
    const int z0 = CellOf(center.z - reach), z1 = CellOf(center.z + reach);
    const std::uint64_t cells = static_cast<std::uint64_t>(x1 - x0 + 1) * static_cast<std::uint64_t>(z1 - z0 + 1);
    if (cells == 1) {
        const std::uint32_t cell = CellHash(x0, z0);
        for (std::uint32_t e = cellStart_[cell], end = cellStart_[cell + 1]; e < end; ++e) visit(entries_[e]);
        return;
    }
    // A query wider than the table looks at every bucket once.
    if (cells >= stamps_.size()) {
        for (const Entry& e : entries_) visit(e);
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
            for (std::uint32_t e = cellStart_[cell], end = cellStart_[cell + 1]; e < end; ++e) visit(entries_[e]);
        }
    }
}

void Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out) {
    out.clear();
    EnsureBuilt();
    hits_.clear();
    VisitCandidates(center, radius, [&](const Entry& e) {
        const float dx = e.x - center.x, dy = e.y - center.y, dz = e.z - center.z;
        const float reach = radius + e.r;
        if (dx * dx + dy * dy + dz * dz <= reach * reach) hits_.push_back(e.index);
    });
    std::sort(hits_.begin(), hits_.end());
    for (const std::uint32_t i : hits_)
        if (colliders_[i]) out.push_back(colliders_[i]);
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
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c || !c->isTrigger) continue;
        const Vector3 p = c->WorldCenter();
        OverlapSphere(p, c->radius, contactScratch_);
        for (Collider* other : contactScratch_) {
            if (other == c || &other->gameObject() == &c->gameObject()) continue;
            // A pair of triggers is seen from both sides; count it once.
            if (other->isTrigger && other->order_ < c->order_) continue;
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
