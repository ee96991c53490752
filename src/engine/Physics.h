#pragma once
// Sphere queries and trigger contacts over a uniform grid on the ground plane (x, z). Positions
// are taken before each physics step, and on the next query after colliders come or go;
// between those, queries see positions as of the last sync (call SyncTransforms to refresh).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PositionTable.h"
#include "engine/QueryFilter.h"

namespace engine {

class Collider;

class Physics {
public:
    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // Colliders overlapping the sphere (centre distance at most radius plus the collider's
    // radius) that pass the filter, in the grid's order: the same colliders in the same places
    // and the same calls give the same order, but it is not creation order. The list is
    // cleared first; reuse it to avoid allocation.
    void OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter, std::vector<Collider*>& out);
    void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out) {
        OverlapSphere(center, radius, QueryFilter{}, out);
    }
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius);

    // Of the colliders OverlapSphere would answer for which accept(Collider&) holds, the one
    // whose centre is nearest to `center` (Vector3::Distance), the earliest in OverlapSphere's
    // order among equal distances; nullptr when there is none. Searches the grid outwards from
    // the centre and stops once nothing farther can win. accept is asked only about colliders
    // that would win at the point they are looked at, so it must not change the scene.
    template <class Accept>
    Collider* Nearest(const Vector3& center, float radius, const QueryFilter& filter, Accept&& accept) {
        using Fn = std::remove_reference_t<Accept>;
        void* const context = const_cast<void*>(static_cast<const void*>(std::addressof(accept)));
        return NearestMatching(center, radius, filter, context,
                               [](void* a, Collider& c) { return static_cast<bool>((*static_cast<Fn*>(a))(c)); });
    }
    Collider* Nearest(const Vector3& center, float radius, const QueryFilter& filter = {}) {
        return NearestMatching(center, radius, filter, nullptr, nullptr);
    }

    // What OverlapSphere answers, in creation order, found by looking at every collider's live
    // state (for checking the grid).
    void OverlapSphereBruteForce(const Vector3& center, float radius, const QueryFilter& filter,
                                 std::vector<Collider*>& out) const;
    void OverlapSphereBruteForce(const Vector3& center, float radius, std::vector<Collider*>& out) const {
        OverlapSphereBruteForce(center, radius, QueryFilter{}, out);
    }

    // Whether a trigger on one of the layers reports contacts with colliders on the other (both
    // ways). Every pair does until told otherwise; a trigger whose layer reports nothing is not
    // tested at all, and a trigger's test looks only at the layers it reports.
    void SetContactsBetween(int layerA, int layerB, bool report);
    bool ReportsContactsBetween(int layerA, int layerB) const;

    void SyncTransforms();
    // Names what queries see: two queries under one value see the same colliders in the same
    // places. It changes when positions are taken again; while a collider added, removed or given
    // another tag or layer waits for the next query to be taken in, it is 0, which names nothing.
    std::uint64_t Snapshot() const { return dirty_ ? 0 : syncs_; }
    // New trigger contacts since the last call, reported to both objects' components. The
    // triggers are those of the last sync (a collider made a trigger counts from the next).
    void DetectContacts();

    void SetCellSize(float size);
    float CellSize() const { return cellSize_; }
    std::size_t ColliderCount() const { return colliders_.size() - removed_; }

    void Add(Collider& c);
    void Remove(Collider& c);
    // The collider's centre, radius, trigger flag or layer, or its object's tag, changed.
    void Reshape(const Collider& c);
    // Drops removed colliders; the scene calls it before it frees destroyed ones.
    void Compact();

private:
    // A collider's place and size as the grid sees it; sixteen bytes, four to a cache line.
    struct alignas(16) Sphere {
        float x, y, z, r;
    };
    // Where a collider was, on the ground, when the grid was last sorted.
    struct Anchor {
        float x, z;
    };
    // A collider's layer and tag in one word: the tag's number above five bits of layer.
    std::uint32_t KindOf(const Collider& c);
    static constexpr std::uint32_t kLayerBits = 5;
    static constexpr std::uint32_t kKindBits = 30;
    // What a sync reads of each collider, side by side in creation order, sixteen bytes: its
    // kind and flags share one word. A collider off its object's origin, or on a child object,
    // is rare: its centre comes from the collider itself.
    struct Body {
        const PositionTable::Slot* position;
        float radius;
        std::uint32_t kind : kKindBits;
        std::uint32_t isTrigger : 1;
        std::uint32_t offCentre : 1;
    };
    Body BodyOf(const Collider& c);
    static constexpr std::uint32_t kNoTag = 0xffffffffu;
    // What a filter asks of a kind; `possible` is false for a tag no collider ever had.
    struct KindTest {
        std::uint32_t layers;
        std::uint32_t tag;
        bool anyTag;
        bool possible;
        bool Passes(std::uint32_t kind) const {
            return ((layers >> (kind & 31u)) & 1u) & (anyTag | ((kind >> kLayerBits) == tag));
        }
    };
    KindTest TestOf(const QueryFilter& filter) const;
    using AcceptFn = bool (*)(void*, Collider&);
    Collider* NearestMatching(const Vector3& center, float radius, const QueryFilter& filter, void* context,
                              AcceptFn accept);
    struct NearestSearch;
    // Cells of the table, both ends included.
    struct CellBox {
        int x0, x1, z0, z1;
    };
    void NoteEntries(NearestSearch& search, std::uint32_t from, std::uint32_t to) const;
    void WalkRings(NearestSearch& search, const CellBox& box, float reach) const;
    // The nearest found by taking CollectHits' answer in order.
    Collider* NearestByScan(const Vector3& center, float radius, const KindTest& test, void* context, AcceptFn accept);
    std::ptrdiff_t SlotOf(std::uint32_t order) const;
    void EnsureBuilt();
    Sphere ReadSphere(std::size_t index) const;
    [[gnu::noinline]] Vector3 WorldCenterOf(std::size_t index) const;
    void ListTriggers();
    // Reads every collider's place into the entry it was sorted into; answers how far the
    // farthest one is from where the last sort put it (infinite for a NaN place). When that is
    // more than the skin, the grid is to be sorted again.
    float Refresh();
    // Sorts every collider into the grid from where it is now.
    void Rebuild();
    // The box of cells a rebuild counts buckets in, row by row, and how many buckets it has (0:
    // no box yet, every collider goes to the one bucket beyond it).
    struct BucketBox {
        int x0, z0;
        std::uint32_t width, depth, buckets;
    };
    // What a rebuild has found so far: the colliders that go into cells, the widest of them.
    struct Tally {
        std::size_t small = 0;
        float maxRadius = 0;
    };
    // Each writes every collider's anchor and bucket and counts the buckets.
    std::size_t BucketFourAtATime(const BucketBox& box, Tally& tally);
    void BucketOneAtATime(const BucketBox& box, std::size_t at, Tally& tally);
    void SortIntoBuckets(std::uint32_t buckets, std::size_t small);
    // Lays out the cells anew around the anchors of the grid's entries and counts them; returns
    // the number of buckets.
    std::uint32_t ChooseLayout(std::size_t small);
    // A box with more cells than this is too sparse to lay out row by row.
    static std::uint64_t DenseLimit(std::size_t small) { return std::max<std::uint64_t>(4 * small, 4096); }
    std::uint32_t CellHash(int cx, int cz) const {
        const auto h = static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
        return h & mask_;
    }
    struct Cell {
        int x, z;
    };
    static constexpr float kCellLimit = 1.0e9f;
    int CellOf(float v) const;
    Cell CellOf(const Sphere& e) const;
    // The same cell as that of a sphere with this anchor's x and z.
    Cell CellOf(const Anchor& a) const { return {CellOf(a.x), CellOf(a.z)}; }
    // Buckets of the grid's entries (by their anchors), and the count of each bucket.
    template <class BucketOfCell>
    void CountBuckets(std::uint32_t buckets, BucketOfCell&& bucketOfCell);
    // The bucket of a collider wider than a cell: those are kept out of the grid and looked at
    // by every query, so that one big collider does not widen every query.
    static constexpr std::uint32_t kLargeBucket = 0xffffffffu;
    // Marks a large collider's place in slotOf_: the rest is its place in large_.
    static constexpr std::uint32_t kLarge = 0x80000000u;
    // A query's hit is its place in the query's order: the slot of a grid entry, or, marked
    // kLarge, the large collider's place in large_.
    Sphere SphereAt(std::uint32_t place) const {
        return place & kLarge ? largeSpheres_[place & ~kLarge] : entries_[place];
    }
    std::uint32_t IndexAt(std::uint32_t place) const {
        return place & kLarge ? large_[place & ~kLarge] : entryIndex_[place];
    }
    // Calls visit(first, last) for runs of entries that may overlap the sphere (the large
    // colliders apart).
    template <class Visit>
    void VisitCandidates(const Vector3& center, float radius, Visit&& visit);
    // The places (see SphereAt) of the colliders overlapping the sphere whose kind passes the
    // test, in the grid's order (the large colliders first); returns how many were written to
    // hits_.
    template <bool kFiltered>
    std::size_t CollectHits(const Vector3& center, float radius, const KindTest& test);
    // Writes at w the slots from..to of the grid's entries that touch the sphere and pass the
    // test; answers where the next goes. May write up to three slots past the last hit, and
    // reads up to three entries past `to`.
    template <bool kFiltered>
    std::uint32_t* TouchingIn(std::uint32_t* w, std::uint32_t from, std::uint32_t to, const Vector3& center,
                              float radius, const KindTest& test) const;
    // How far (in cells) a collider may stray from the cell it was sorted into before a re-sort.
    static constexpr float kSkinCells = 0.25f;
    // Positions are scattered over the position table: fetch them a few colliders ahead.
    static constexpr std::size_t kAhead = 16;

    std::vector<Collider*> colliders_;   // creation order; nullptr where removed
    std::vector<Body> bodies_;           // beside colliders_
    std::vector<std::uint32_t> orders_;  // creation order of each slot, kept for removed ones too
    std::uint32_t nextOrder_ = 1;        // the creation order the next new collider of this scene gets
    std::vector<std::string> tags_;      // the tags kinds are numbered by
    std::array<std::uint32_t, QueryFilter::kLayerCount> contactLayers_ = FullContactTable();
    static constexpr std::array<std::uint32_t, QueryFilter::kLayerCount> FullContactTable() {
        std::array<std::uint32_t, QueryFilter::kLayerCount> table{};
        for (auto& row : table) row = QueryFilter::kEveryLayer;
        return table;
    }
    std::size_t removed_ = 0;
    bool dirty_ = true;
    std::uint64_t syncs_ = 0;
    bool resort_ = false;    // a collider grew past a cell or shrank into one since the sort
    float cellSize_ = 2.0f;  // measured best for radius-3 queries among 1, 1.5, 2, 3, 4
    float invCell_ = 0.5f;
    float maxRadius_ = 0;
    float drift_ = 0;  // how far anyone is from where the last sort put it, along x or z
    // Cells are laid out row by row over the box the colliders occupy (so a query reads one run
    // of entries per row), or, when the colliders are spread too thinly for that, hashed.
    bool dense_ = true;
    int minCellX_ = 0, minCellZ_ = 0, cellsX_ = 0, cellsZ_ = 0;
    std::uint32_t mask_ = 0;
    std::vector<std::uint32_t> cellStart_;  // bucket b holds entries [cellStart_[b], cellStart_[b + 1])
    // The grid's entries in cell order (entryCount_ of them, and three spare ones after them for
    // a query reading four at a time), and which collider each is: by index, and the collider
    // itself for a query to hand back without a second look-up (a collider removed makes the
    // grid sorted again before the next query). slotOf_, in creation order, where each collider
    // is among the entries (or, marked kLarge, in large_); large_ the colliders kept out of the
    // grid, in creation order, and their spheres beside them.
    std::vector<Sphere> entries_, largeSpheres_;
    std::size_t entryCount_ = 0;
    std::vector<std::uint32_t> entryIndex_, slotOf_, large_;
    std::vector<Collider*> entryCollider_;
    std::vector<std::uint32_t> entryKind_;  // beside the entries, spares too
    std::vector<Anchor> anchors_;           // creation order
    // Indices (into colliders_) of the triggers as of the last sync, in creation order; only
    // these look for contacts.
    std::vector<std::uint32_t> triggers_;
    bool triggersChanged_ = false;       // a collider became a trigger, or stopped being one
    std::vector<std::uint32_t> stamps_;  // hashed layout: the query that last looked at a bucket
    std::uint32_t stamp_ = 0;
    // Scratch, room for every collider and three more: a query's hits, and while the grid is
    // sorted the bucket of each collider (no query runs then).
    std::vector<std::uint32_t> hits_;
    // Scratch for the nearest query: who may win, found in one batch.
    struct Candidate {
        float distance;
        std::uint32_t place;  // in OverlapSphere's order
        std::uint32_t index;  // into colliders_
    };
    std::vector<Candidate> candidates_;

    // Contact bookkeeping: pairs (lower order, higher order) touching after the last step.
    std::vector<std::uint64_t> contacts_, newContacts_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began_;
};

}  // namespace engine
