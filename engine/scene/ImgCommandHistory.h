#pragma once

// The undo and redo lists of one slide background's image commands; it owns
// every command in both. Owned by its background; window thread only.

#include <cstddef>
#include <memory>
#include <vector>

class QV_ImgCommand;

class ImgCommandHistory {
public:
    // The undo list holds at most this many commands; a push past it
    // deletes the oldest.
    static constexpr std::size_t kMaxUndo = 41;

    ImgCommandHistory();
    ~ImgCommandHistory();
    ImgCommandHistory(const ImgCommandHistory&) = delete;
    ImgCommandHistory& operator=(const ImgCommandHistory&) = delete;

    // Deletes every command of both lists.
    void clear();
    // Appends an applied command to the undo list and deletes every command
    // of the redo list.
    void push(std::unique_ptr<QV_ImgCommand> command);
    // Moves the newest command of one list to the end of the other and
    // returns it (still the history's); null when the list is empty.
    QV_ImgCommand* popUndo();
    QV_ImgCommand* popRedo();

    std::size_t undoCount() const { return m_undo.size(); }
    std::size_t redoCount() const { return m_redo.size(); }

private:
    std::vector<std::unique_ptr<QV_ImgCommand>> m_undo;
    std::vector<std::unique_ptr<QV_ImgCommand>> m_redo;
};
