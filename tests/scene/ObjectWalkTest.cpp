#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameObject.h"
#include "game/core/SceneManager.h"

// ForEachObject: the walk every hit test makes over the scene.
namespace {

using Names = std::vector<std::string>;

class ObjectWalk : public ::testing::Test {
protected:
    void SetUp() override { Scene().LoadScene(""); }
    void TearDown() override { Scene().LoadScene(""); }

    static SceneManager& Scene() { return SceneManager::GetInstance(); }

    static std::shared_ptr<GameObject> Make(const std::string& name, uint32_t tag)
    {
        auto object = std::make_shared<GameObject>();
        object->name = name;
        object->tag = tag;
        return object;
    }
    static std::shared_ptr<GameObject> Add(const std::string& name, uint32_t tag)
    {
        auto object = Make(name, tag);
        Scene().AddObject(object);
        return object;
    }

    // The names a walk with this mask visits.
    static Names Walk(uint32_t mask)
    {
        Names names;
        Scene().ForEachObject(mask,
                              [&names](const std::shared_ptr<GameObject>& object) { names.push_back(object->name); });
        return names;
    }
};

}  // namespace

TEST_F(ObjectWalk, VisitsTheListInOrderByTheTagEachObjectHasWhenReached)
{
    EXPECT_TRUE(Walk(SceneManager::kAnyTag).empty()) << "an empty scene";

    Add("stage", Tag::StageObject);
    auto enemy = Add("enemy", Tag::Character | Tag::AttackHit);
    Add("effect", 0);
    auto late = Add("late", Tag::Character);

    EXPECT_EQ(Walk(SceneManager::kAnyTag), (Names{"stage", "enemy", "late"})) << "untagged objects are never visited";
    EXPECT_EQ(Walk(Tag::AttackHit | Tag::StageObject), (Names{"stage", "enemy"}));
    EXPECT_EQ(Walk(Tag::Player), Names{});

    // A tag changed by an earlier visit counts for the objects reached after it.
    Names names;
    Scene().ForEachObject(Tag::AttackHit, [&](const std::shared_ptr<GameObject>& object) {
        names.push_back(object->name);
        late->tag |= Tag::AttackHit;
    });
    EXPECT_EQ(names, (Names{"enemy", "late"}));

    // Dead objects are still in the list until the frame's sweep, and visited until then.
    enemy->isAlive = false;
    EXPECT_EQ(Walk(Tag::AttackHit), (Names{"enemy", "late"}));
    Scene().Update();
    EXPECT_EQ(Walk(SceneManager::kAnyTag), (Names{"stage", "late"}));
}

TEST_F(ObjectWalk, ObjectsAddedDuringAVisitWaitForTheNextWalk)
{
    Add("first", Tag::Character);
    Add("second", Tag::Character);
    Names outer;
    Names inner;
    Scene().ForEachObject(Tag::Character, [&](const std::shared_ptr<GameObject>& object) {
        outer.push_back(object->name);
        if (object->name.find('+') != std::string::npos) {
            return;  // a walk that wrongly reached the new objects: no more of them
        }
        // Enough objects to make any stored order grow while the walk is on it.
        for (int i = 0; i < 64; ++i) {
            Scene().AddObject(Make(object->name + "+" + std::to_string(i), Tag::Character));
        }
        if (object->name == "second") {
            // A walk started inside a visit sees everything added so far.
            inner = Walk(Tag::Character);
        }
    });
    EXPECT_EQ(outer, (Names{"first", "second"}));
    ASSERT_EQ(inner.size(), 2u + 128u);
    EXPECT_EQ(inner[2], "first+0");
    EXPECT_EQ(inner.back(), "second+63");
    EXPECT_EQ(Walk(Tag::Character), inner) << "the next walk has them all, in list order";
}

TEST_F(ObjectWalk, ChangesMadeThroughTheListItselfAreSeen)
{
    Add("a", Tag::Character);
    auto b = Add("b", Tag::Character);
    ASSERT_EQ(Walk(Tag::Character), (Names{"a", "b"}));

    std::list<std::shared_ptr<GameObject>>& list = Scene().EditObjectList();
    list.push_front(Make("front", Tag::Character));
    list.remove(b);
    b.reset();
    EXPECT_EQ(Walk(Tag::Character), (Names{"front", "a"}));
}

TEST_F(ObjectWalk, ASceneLoadDuringAVisitEndsTheWalkAndKeepsTheVisitedObjectUntilItReturns)
{
    std::weak_ptr<GameObject> first = Add("first", Tag::Character);
    Add("second", Tag::Character);
    Names names;
    bool firstAliveAfterLoad = false;
    Scene().ForEachObject(Tag::Character, [&](const std::shared_ptr<GameObject>& object) {
        names.push_back(object->name);
        Scene().LoadScene("");
        firstAliveAfterLoad = !first.expired() && object->name == "first";
    });
    EXPECT_EQ(names, Names{"first"});
    EXPECT_TRUE(firstAliveAfterLoad);
    EXPECT_TRUE(first.expired()) << "gone once the walk is over";
    EXPECT_TRUE(Walk(SceneManager::kAnyTag).empty());
}
