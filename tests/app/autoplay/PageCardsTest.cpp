// The bot's list of the cards on the open pages answers what a search of the scene would, in
// the scene's order, as cards are shown, hidden, destroyed and made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/PageCards.h"
#include "support/SceneFixture.h"

namespace {

class Card final : public engine::Component {};

class PageCardsTest : public test::SceneFixture {
protected:
    std::vector<std::string> Names(PageCards<Card>& cards) {
        std::vector<std::string> names;
        for (const Card* card : cards.Shown()) names.push_back(card->gameObject().name());
        return names;
    }
    // What the search before every purchase answered.
    std::vector<std::string> Searched() {
        std::vector<std::string> names;
        for (const Card* card : scene.FindAll<Card>()) names.push_back(card->gameObject().name());
        return names;
    }
};

TEST_F(PageCardsTest, TheShownCardsFollowThePagesAndTheScene) {
    engine::SceneObject& page = Create("Page");
    Create("A", &page).AddComponent<Card>();
    engine::SceneObject& b = Create("B", &page);
    b.AddComponent<Card>();
    Create("Elsewhere").AddComponent<Card>();
    PageCards<Card> cards(scene);
    EXPECT_EQ(Names(cards), (std::vector<std::string>{"A", "B", "Elsewhere"}));

    b.SetActive(false);
    EXPECT_EQ(Names(cards), Searched());
    EXPECT_EQ(Names(cards), (std::vector<std::string>{"A", "Elsewhere"}));
    page.SetActive(false);
    EXPECT_EQ(Names(cards), (std::vector<std::string>{"Elsewhere"}));
    page.SetActive(true);
    b.SetActive(true);

    // A card made after the first look is found; a destroyed one goes as the scene lets it go.
    Create("Late", &page).AddComponent<Card>();
    EXPECT_EQ(Names(cards), (std::vector<std::string>{"A", "B", "Elsewhere", "Late"}));
    scene.Destroy(b);
    EXPECT_EQ(Names(cards), Searched());
    Frames(1);
    EXPECT_EQ(Names(cards), Searched());
    EXPECT_EQ(Names(cards), (std::vector<std::string>{"A", "Elsewhere", "Late"}));
}

}  // namespace
