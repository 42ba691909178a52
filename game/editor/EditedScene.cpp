/*
 * Keeps a SceneDocument and a links vector, one SceneManager::LoadedEntry per entry, in step with
 * the scene manager's object list. Set, Insert and Erase change the document first. TakeOut then
 * pulls the entry's old objects out of the list and gives back their place, PlaceFor finds a place
 * for an entry that had none, and MakeAt builds the new object there. An entry that IsPlayer
 * judges to be the player makes Reload rebuild the whole scene from the document instead. Adopt
 * and Reload record the manager's load count, which IsCurrent compares to spot a load made
 * elsewhere.
 */
#include "game/editor/EditedScene.h"

#include <algorithm>

#include "game/core/GameObject.h"

namespace {

using ObjectList = std::list<std::shared_ptr<GameObject>>;

ObjectList::iterator Find(ObjectList& objects, const std::shared_ptr<GameObject>& object)
{
    // Shared pointers compare by the object they point to, so this finds that very object and not
    // an equal one.
    return std::find(objects.begin(), objects.end(), object);
}

}  // namespace

bool EditedScene::IsCurrent() const
{
    return adopted && loadCount == SceneManager::GetInstance().GetLoadCount();
}

SceneDocument::LoadResult EditedScene::Adopt()
{
    SceneManager& scene = SceneManager::GetInstance();
    const SceneDocument::LoadResult result = document.Load(scene.GetScenePath());
    links = scene.GetLoadedEntries();
    loadCount = scene.GetLoadCount();
    adopted = true;
    // The document is turned back into plain JSON and compared with what the manager loaded; a
    // different count of loaded entries also means the links cannot line up with entries index by
    // index.
    if (result == SceneDocument::LoadResult::Read) {
        // The objects must be the document's: a file changed since its load is loaded again.
        const nlohmann::json file = SceneDocument::ToPlainJson(document.ToJson());
        if (file != scene.GetLoadedScene().Raw() || links.size() != document.Size()) {
            Reload();
        }
    } else if (result == SceneDocument::LoadResult::Missing) {
        // With no file, every entry gets an empty link, so links.size() still equals
        // document.Size(), which every index into links relies on.
        links.assign(document.Size(), SceneManager::LoadedEntry());
    }
    return result;
}

void EditedScene::Reload()
{
    SceneManager& scene = SceneManager::GetInstance();
    scene.LoadSceneFrom(SceneDocument::ToGameJson(document.ToJson()), scene.GetScenePath());
    links = scene.GetLoadedEntries();
    // Padded or cut so that there is exactly one link per entry, whatever count the load reported.
    links.resize(document.Size());
    loadCount = scene.GetLoadCount();
    adopted = true;
}

int EditedScene::EntryOf(const GameObject* object) const
{
    if (object == nullptr) {
        return -1;
    }
    for (size_t i = 0; i < links.size(); ++i) {
        // An expired link locks to null and never matches the non-null object; the first matching
        // entry wins.
        if (links[i].object.lock().get() == object) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<GameObject> EditedScene::ObjectOf(size_t index) const
{
    if (index >= links.size()) {
        return nullptr;
    }
    std::shared_ptr<GameObject> object = links[index].object.lock();
    if (!object) {
        return nullptr;
    }
    const auto& objects = SceneManager::GetInstance().GetObjectList();
    // The object can outlive its removal from the scene while something else holds it, so only one
    // still in the object list counts.
    return std::find(objects.begin(), objects.end(), object) != objects.end() ? object : nullptr;
}

bool EditedScene::IsPlayer(const SceneDocument::Entry& entry)
{
    const SceneDocument::Entry merged = SceneDocument::Merged(entry);
    // The class is read from the entry as written, the tag from its merged form; the tag is a JSON
    // number cut to an int before the Player bit is tested, so 3.0 tests as 3.
    if (SceneDocument::ClassName(entry) == "Player") {
        return true;
    }
    auto tag = merged.is_object() ? merged.find("Tag") : merged.end();
    return tag != merged.end() && tag->is_number() && (static_cast<int>(tag->get<double>()) & Tag::Player) != 0;
}

ObjectList::iterator EditedScene::TakeOut(size_t index)
{
    ObjectList& objects = SceneManager::GetInstance().EditObjectList();
    ObjectList::iterator position = objects.end();
    bool wasThere = false;
    if (const std::shared_ptr<GameObject> object = links[index].object.lock()) {
        auto found = Find(objects, object);
        if (found != objects.end()) {
            // erase gives the element after the removed one, which is where a replacement goes.
            position = objects.erase(found);
            wasThere = true;
        }
    }
    for (const std::weak_ptr<GameObject>& weak : links[index].spawned) {
        if (const std::shared_ptr<GameObject> spawned = weak.lock()) {
            auto found = Find(objects, spawned);
            if (found != objects.end()) {
                // Keep the place valid: it may be the very next object.
                if (found == position) {
                    // Erasing the element that position points to would leave position dangling;
                    // taking erase's result keeps it on the next element still in the list.
                    position = objects.erase(found);
                } else {
                    objects.erase(found);
                }
            }
        }
    }
    // The link is emptied so it holds no stale pointers until MakeAt fills it.
    links[index] = SceneManager::LoadedEntry();
    // When the object was not in the list, the place is worked out from the neighbouring entries
    // instead.
    return wasThere ? position : PlaceFor(index);
}

ObjectList::iterator EditedScene::PlaceFor(size_t index)
{
    ObjectList& objects = SceneManager::GetInstance().EditObjectList();
    // Counts down from index - 1 to 0 without wrapping the unsigned index; for index 0 the loop
    // does not run and the place is the list's beginning.
    for (size_t i = index; i-- > 0;) {
        if (const std::shared_ptr<GameObject> before = links[i].object.lock()) {
            auto found = Find(objects, before);
            if (found != objects.end()) {
                return std::next(found);
            }
        }
    }
    return objects.begin();
}

void EditedScene::MakeAt(size_t index, ObjectList::iterator position)
{
    SceneManager::LoadedEntry made;
    // Made before it is put in: what its loading adds goes to the list's end meanwhile.
    std::shared_ptr<GameObject> object =
        SceneManager::MakeEntryObject(SceneDocument::ToGameJson(document.At(index)), made);
    if (object) {
        SceneManager::GetInstance().EditObjectList().insert(position, object);
    }
    // The link is stored even when no object was made, so the entry still has its own slot.
    links[index] = std::move(made);
}

void EditedScene::Set(size_t index, SceneDocument::Entry entry)
{
    if (index >= document.Size()) {
        return;
    }
    // Tested on the old entry and the new one, so making an entry the player or making it stop
    // being one both reload.
    const bool player = IsPlayer(document.At(index)) || IsPlayer(entry);
    document.Set(index, std::move(entry));
    if (player) {
        // The document already holds the new entry, which Reload builds from.
        Reload();
        return;
    }
    MakeAt(index, TakeOut(index));
}

void EditedScene::Insert(size_t index, SceneDocument::Entry entry)
{
    // An index past the end becomes an append.
    index = std::min(index, document.Size());
    const bool player = IsPlayer(entry);
    document.Insert(index, std::move(entry));
    // An empty link keeps links aligned with the document before Reload or MakeAt fills it.
    links.insert(links.begin() + static_cast<long>(index), SceneManager::LoadedEntry());
    if (player) {
        Reload();
        return;
    }
    MakeAt(index, PlaceFor(index));
}

void EditedScene::Erase(size_t index)
{
    if (index >= document.Size()) {
        return;
    }
    const bool player = IsPlayer(document.At(index));
    if (!player) {
        // TakeOut reads links[index], so it must run before that link is erased; a player's
        // objects go with the full reload instead.
        TakeOut(index);
    }
    document.Erase(index);
    links.erase(links.begin() + static_cast<long>(index));
    if (player) {
        Reload();
    }
}

// Backwards, an Insert is erased at its index and a Remove puts its before entry back at its
// index: undoing the removal of entry 3 inserts it again as entry 3.
void EditedScene::Apply(const SceneEdit& edit, bool forward)
{
    switch (edit.kind) {
    case SceneEdit::Kind::Set: Set(edit.index, forward ? edit.after : edit.before); break;
    case SceneEdit::Kind::Insert:
        if (forward) {
            Insert(edit.index, edit.after);
        } else {
            Erase(edit.index);
        }
        break;
    case SceneEdit::Kind::Remove:
        if (forward) {
            Erase(edit.index);
        } else {
            Insert(edit.index, edit.before);
        }
        break;
    }
}
