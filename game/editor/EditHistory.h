#pragma once

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

// One change to the scene's entries, with what it replaced, so that it can be undone.
struct SceneEdit {
    enum class Kind {
        Set,     // entry index: before -> after
        Insert,  // after is put in at index
        Remove,  // before, at index, goes
    };
    Kind kind = Kind::Set;
    size_t index = 0;
    nlohmann::ordered_json before;
    nlohmann::ordered_json after;
};

// The editor's undo and redo: steps of edits (a drag is one step however many frames it
// lasted), the newest last. A new step drops whatever was undone.
class EditHistory {
public:
    static constexpr size_t kMaxSteps = 500;
    using Step = std::vector<SceneEdit>;

    void Push(Step step);
    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }
    // The step to take back (apply its edits backwards, last first) / to do again; null when
    // there is none.
    const Step* Undo();
    const Step* Redo();
    void Clear();

    // Whether the scene is as it was when last saved (or loaded).
    void MarkSaved() { savedAt = static_cast<long>(done); }
    bool IsAtSaved() const { return savedAt == static_cast<long>(done); }

private:
    std::vector<Step> steps;
    size_t done = 0;   // steps[0, done) are in effect
    long savedAt = 0;  // -1 once the saved state can no longer be reached
};
