#pragma once

#include <map>
#include <string>

#include "game/editor/ClassKeys.h"
#include "game/editor/SceneDocument.h"

class GameObject;

// The body of the editor's "Inspecter" window: every key the selected entry's class reads,
// each with a widget of its kind, showing the entry merged with its prefab (and the class's
// own value for a key neither gives). Edits go into the entry by the prefab rule; a key the
// entry sets over its prefab can be reset to the prefab's value. Keys the class does not
// read are listed as they are, and kept.
class Inspector {
public:
    // True when an edit changed entry this frame. object is the entry's object in the scene
    // (null when it has none), whose settings "copy all" puts on the clipboard.
    bool EditEntry(SceneDocument::Entry& entry, const GameObject* object);
    // An object that no entry made (a bullet, a shield): its settings, to read and copy.
    void ShowObject(const GameObject& object);

    // Changing an entry's element also moves its prefab and any file it names that comes in
    // a Light/Dark pair to the new element's file of the pair, when that exists: a Dark
    // enemy from a Light prefab gets the Dark prefab, model and all. Keys named for one
    // element ("LigntModelName", "DarkModelName") keep their files.
    static void SetElement(SceneDocument::Entry& entry, int element);

private:
    // One key's widget; true with value set when it was edited.
    bool Field(const ClassKeys::Key& key, const nlohmann::ordered_json& shown, nlohmann::ordered_json& value);
    bool TextField(const std::string& key, const std::string& shown, std::string& value);

    std::map<std::string, std::string> typing;              // text fields' contents while they are typed in
    std::map<std::string, std::vector<std::string>> files;  // the file pickers' lists by suffix
};
