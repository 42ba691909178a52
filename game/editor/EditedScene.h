#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/core/SceneManager.h"
#include "game/editor/EditHistory.h"
#include "game/editor/SceneDocument.h"

class GameObject;

// The scene file being edited together with the running scene made from it: each entry of
// the document is linked to the object its loading made (and the objects that loading added),
// and every change to an entry is made to both at once. A changed entry's object is made
// again from the entry, in the same place in the scene's list, and what it had added goes
// with the old one; the rest of the scene runs on as it was. An entry that is or was the
// player is different: everything looks for the player while it loads, so the whole scene is
// loaded again from the document.
class EditedScene {
public:
    // Whether the scene manager has loaded a scene since the last Adopt (or this scene's own
    // reload).
    bool IsCurrent() const;
    // Takes the scene the scene manager loaded last: the document is read from its file and
    // linked to the load's objects. When the file no longer holds what was loaded, the scene
    // is loaded again from the file. The result is the document's.
    SceneDocument::LoadResult Adopt();
    // The whole scene loaded again from the document (the objects start over).
    void Reload();

    const SceneDocument& Document() const { return document; }
    SceneDocument& Document() { return document; }

    // The entry that made the object, or -1 for one that came otherwise (a bullet, a shield).
    int EntryOf(const GameObject* object) const;
    // The entry's object while it is in the scene, else null.
    std::shared_ptr<GameObject> ObjectOf(size_t index) const;

    // The changes, to the document and to the scene together.
    void Set(size_t index, SceneDocument::Entry entry);
    void Insert(size_t index, SceneDocument::Entry entry);
    void Erase(size_t index);
    // An edit made again (forward) or taken back.
    void Apply(const SceneEdit& edit, bool forward);

private:
    static bool IsPlayer(const SceneDocument::Entry& entry);
    // Takes the entry's objects out of the scene's list; where its object was (the list's
    // position after it), or the list's end when it was not there.
    std::list<std::shared_ptr<GameObject>>::iterator TakeOut(size_t index);
    // Where a new object for the entry goes: after the object of the nearest entry before it
    // that has one, or first.
    std::list<std::shared_ptr<GameObject>>::iterator PlaceFor(size_t index);
    // Makes the entry's object and puts it in at position.
    void MakeAt(size_t index, std::list<std::shared_ptr<GameObject>>::iterator position);

    SceneDocument document;
    std::vector<SceneManager::LoadedEntry> links;  // by entry
    unsigned loadCount = 0;
    bool adopted = false;
};
