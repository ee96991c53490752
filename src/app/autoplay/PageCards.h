#pragma once
// The cards of one kind on the open pages, as Scene::FindAll<T>() answers, for a bot that buys
// card after card: the scene is searched again only when it gained or lost components since,
// not before every purchase (a search reads every component of the scene).
#include <cstddef>
#include <vector>

#include "engine/Object.h"
#include "engine/Scene.h"

template <class Card>
class PageCards {
public:
    explicit PageCards(const engine::Scene& scene) : scene_(scene) {}

    // The cards active in the hierarchy now, in the scene's order.
    const std::vector<const Card*>& Shown() {
        if (!searched_ || scene_.AllComponents().size() != componentCount_) Search();
        shown_.clear();
        for (const engine::Ref<Card>& card : all_)
            if (card && !card->IsBeingDestroyed() && card->gameObject().activeInHierarchy())
                shown_.push_back(card.Get());
        return shown_;
    }

private:
    void Search() {
        all_.clear();
        for (Card* card : scene_.FindAll<Card>(true)) all_.emplace_back(*card);
        componentCount_ = scene_.AllComponents().size();
        searched_ = true;
    }

    const engine::Scene& scene_;
    std::vector<engine::Ref<Card>> all_;
    std::vector<const Card*> shown_;
    std::size_t componentCount_ = 0;
    bool searched_ = false;
};
