/*
 * Steps live in one vector with a done count: Push cuts off the undone tail, Undo and Redo only
 * move the count, and savedAt follows the count at which the scene was saved.
 */
#include "game/editor/EditHistory.h"

void EditHistory::Push(Step step)
{
    if (step.empty()) {
        return;
    }
    steps.resize(done);
    if (savedAt > static_cast<long>(done)) {
        savedAt = -1;  // the saved state was among the steps just dropped
    }
    steps.push_back(std::move(step));
    if (steps.size() > kMaxSteps) {
        steps.erase(steps.begin());
        // Dropping the oldest step moves every count down by one; a save made at count 0 can no
        // longer be reached.
        savedAt = savedAt > 0 ? savedAt - 1 : -1;
    }
    done = steps.size();
}

const EditHistory::Step* EditHistory::Undo()
{
    if (!CanUndo()) {
        return nullptr;
    }
    return &steps[--done];
}

const EditHistory::Step* EditHistory::Redo()
{
    if (!CanRedo()) {
        return nullptr;
    }
    return &steps[done++];
}

void EditHistory::Clear()
{
    steps.clear();
    done = 0;
    savedAt = 0;
}
