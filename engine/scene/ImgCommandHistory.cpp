/*
 * Keeps two vectors with the newest command at the back; undoing or redoing moves ownership of one
 * command across, so the same object travels back and forth.
 */
#include "engine/scene/ImgCommandHistory.h"

#include "engine/scene/QV_ImgCommand.h"

#include <utility>

namespace {

QV_ImgCommand* moveNewest(std::vector<std::unique_ptr<QV_ImgCommand>>* from,
    std::vector<std::unique_ptr<QV_ImgCommand>>* to)
{
    if (from->empty())
        return nullptr;
    to->push_back(std::move(from->back()));
    from->pop_back();
    return to->back().get();
}

} // namespace

ImgCommandHistory::ImgCommandHistory() = default;

ImgCommandHistory::~ImgCommandHistory() = default;

void ImgCommandHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

void ImgCommandHistory::push(std::unique_ptr<QV_ImgCommand> command)
{
    // With 41 commands held, the front one goes before the new one is appended, so the list never
    // passes 41.
    if (m_undo.size() >= kMaxUndo)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(command));
    m_redo.clear();
}

QV_ImgCommand* ImgCommandHistory::popUndo()
{
    return moveNewest(&m_undo, &m_redo);
}

QV_ImgCommand* ImgCommandHistory::popRedo()
{
    return moveNewest(&m_redo, &m_undo);
}
