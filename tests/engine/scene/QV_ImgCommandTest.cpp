#include "engine/scene/QV_ImgCommand.h"

#include "engine/scene/ImgCommandHistory.h"
#include "engine/scene/SlideBackground.h"
#include "tests/engine/scene/BackgroundFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts itself out when the history deletes it.
class CountedCommand : public QV_ImgCommand {
public:
    CountedCommand(int id, std::vector<int>* deleted)
        : QV_ImgCommand(nullptr)
        , m_id(id)
        , m_deleted(deleted)
    {
    }
    ~CountedCommand() override { m_deleted->push_back(m_id); }
    bool execute() override { return true; }
    bool undo() override { return true; }
    int id() const { return m_id; }

private:
    int m_id;
    std::vector<int>* m_deleted;
};

int idOf(QV_ImgCommand* command)
{
    return command ? static_cast<CountedCommand*>(command)->id() : -1;
}

} // namespace

// --- The history --------------------------------------------------------------

TEST(ImgCommandHistory, KeepsTheNewest41AndOwnsWhatItHolds)
{
    std::vector<int> deleted;
    {
        ImgCommandHistory history;
        for (int id = 0; id < 43; ++id)
            history.push(std::make_unique<CountedCommand>(id, &deleted));
        EXPECT_EQ(history.undoCount(), 41u);
        EXPECT_EQ(deleted, (std::vector<int> { 0, 1 }));
        EXPECT_EQ(idOf(history.popUndo()), 42);
        EXPECT_EQ(idOf(history.popUndo()), 41);
        EXPECT_EQ(history.redoCount(), 2u);
        EXPECT_EQ(idOf(history.popRedo()), 41);
        EXPECT_EQ(history.undoCount(), 40u);
        // A push deletes what could have been applied again.
        history.push(std::make_unique<CountedCommand>(43, &deleted));
        EXPECT_EQ(history.redoCount(), 0u);
        EXPECT_EQ(deleted, (std::vector<int> { 0, 1, 42 }));
        EXPECT_EQ(idOf(history.popUndo()), 43);
        history.clear();
        EXPECT_EQ(history.undoCount(), 0u);
        EXPECT_EQ(history.redoCount(), 0u);
        EXPECT_EQ(history.popUndo(), nullptr);
        EXPECT_EQ(history.popRedo(), nullptr);
        EXPECT_EQ(deleted.size(), 44u);
        history.push(std::make_unique<CountedCommand>(44, &deleted));
    }
    // The last one goes with the history.
    EXPECT_EQ(deleted.size(), 45u);
    EXPECT_EQ(deleted.back(), 44);
}

// --- Commands on a background -------------------------------------------------

class ImgCommandTest : public testing::Test {
protected:
    // A 100 x 50 photo on a 640 x 480 slide lies at (270, 215)-(369, 264).
    void SetUp() override { loadPhoto(background, 100, 50); }

    SlideBackground background { 640, 480 };
};

TEST_F(ImgCommandTest, ManyZoomsAreUndoneAndRedone)
{
    std::vector<RECT> before;
    for (int i = 0; i < 42; ++i) {
        before.push_back(background.destRect());
        ASSERT_TRUE(background.zoom(i % 3 == 2 ? -2 : 2));
    }
    const RECT last = background.destRect();
    const auto lastPixels = compositePixels(background);
    EXPECT_EQ(background.history().undoCount(), 41u);

    for (int i = 41; i >= 1; --i) {
        ASSERT_TRUE(background.undo());
        EXPECT_EQ(background.destRect(), before[static_cast<std::size_t>(i)]) << "undo back to zoom " << i;
    }
    EXPECT_FALSE(background.undo());
    // The rectangle the second zoom started from.
    EXPECT_EQ(background.destRect(), before[1]);
    EXPECT_EQ(background.history().redoCount(), 41u);

    for (int i = 2; i <= 42; ++i) {
        ASSERT_TRUE(background.redo());
        if (i < 42) {
            EXPECT_EQ(background.destRect(), before[static_cast<std::size_t>(i)]) << "redo to zoom " << i;
        }
    }
    EXPECT_FALSE(background.redo());
    EXPECT_EQ(background.destRect(), last);
    EXPECT_EQ(compositePixels(background), lastPixels);
    EXPECT_EQ(background.history().undoCount(), 41u);
}

TEST_F(ImgCommandTest, ANewCommandEmptiesTheRedoList)
{
    ASSERT_TRUE(background.zoom(2));
    ASSERT_TRUE(background.zoom(2));
    ASSERT_TRUE(background.undo());
    ASSERT_EQ(background.history().redoCount(), 1u);
    ASSERT_TRUE(background.setRect({ 0, 0, 99, 49 }));
    EXPECT_EQ(background.history().redoCount(), 0u);
    EXPECT_EQ(background.history().undoCount(), 2u);
    EXPECT_FALSE(background.redo());
    EXPECT_EQ(background.destRect(), (RECT { 0, 0, 99, 49 }));
}

TEST_F(ImgCommandTest, RefusedChangesLeaveNoCommand)
{
    // Each is refused after a zoom, whose command stays the newest.
    const struct {
        const char* name;
        bool (*change)(SlideBackground&, const RECT& current);
    } cases[] = {
        { "the same rectangle", [](SlideBackground& b, const RECT& r) { return b.setRect(r); } },
        { "an empty rectangle", [](SlideBackground& b, const RECT&) { return b.setRect({ 10, 10, 9, 10 }); } },
        { "a zoom through nothing", [](SlideBackground& b, const RECT&) { return b.zoom(-30); } },
        { "a crop to the photo's rectangle", [](SlideBackground& b, const RECT& r) { return b.cut(r); } },
        { "a crop beside the photo", [](SlideBackground& b, const RECT&) { return b.cut({ 0, 0, 9, 9 }); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlideBackground fresh(640, 480);
        loadPhoto(fresh, 100, 50);
        ASSERT_TRUE(fresh.zoom(2));
        const RECT dest = fresh.destRect();
        const auto pixels = compositePixels(fresh);
        EXPECT_FALSE(c.change(fresh, dest));
        EXPECT_EQ(fresh.history().undoCount(), 1u);
        EXPECT_EQ(fresh.destRect(), dest);
        EXPECT_EQ(compositePixels(fresh), pixels);
        ASSERT_TRUE(fresh.undo());
        EXPECT_EQ(fresh.destRect(), (RECT { 270, 215, 369, 264 }));
    }
}

TEST_F(ImgCommandTest, UndoOfATurnOfASquarePhotoRestoresTheTurn)
{
    // A 3 x 3 rectangle turns into itself.
    SlideBackground square(5, 5);
    loadPhoto(square, 3, 3);
    const auto unturned = compositePixels(square);
    ASSERT_TRUE(square.rotate(true));
    ASSERT_EQ(square.destRect(), (RECT { 1, 1, 3, 3 }));
    ASSERT_NE(compositePixels(square), unturned);
    const auto turned = compositePixels(square);

    EXPECT_TRUE(square.undo());
    EXPECT_EQ(square.rotation(), 0);
    EXPECT_EQ(compositePixels(square), unturned);
    EXPECT_TRUE(square.redo());
    EXPECT_EQ(square.rotation(), 1);
    EXPECT_EQ(compositePixels(square), turned);
    ASSERT_TRUE(square.rotate(false));
    ASSERT_TRUE(square.rotate(false));
    EXPECT_EQ(square.rotation(), 3);
    EXPECT_TRUE(square.undo());
    EXPECT_TRUE(square.undo());
    EXPECT_EQ(compositePixels(square), turned);
}

TEST_F(ImgCommandTest, UndoOfATurnRestoresTheRectangle)
{
    ASSERT_TRUE(background.rotate(true));
    EXPECT_EQ(background.destRect(), (RECT { 294, 189, 343, 288 }));
    EXPECT_TRUE(background.undo());
    EXPECT_EQ(background.rotation(), 0);
    EXPECT_EQ(background.destRect(), (RECT { 270, 215, 369, 264 }));
}

TEST_F(ImgCommandTest, RedoOfACropAppliesTheSameSelection)
{
    const auto whole = compositePixels(background);
    ASSERT_TRUE(background.cut({ 280, 220, 299, 239 }));
    const RECT src = background.srcRect();
    const auto cropped = compositePixels(background);
    EXPECT_EQ(src, (RECT { 10, 5, 29, 24 }));

    EXPECT_TRUE(background.undo());
    EXPECT_EQ(background.srcRect(), (RECT { 0, 0, 99, 49 }));
    EXPECT_EQ(background.destRect(), (RECT { 270, 215, 369, 264 }));
    EXPECT_EQ(compositePixels(background), whole);
    EXPECT_TRUE(background.redo());
    EXPECT_EQ(background.srcRect(), src);
    EXPECT_EQ(background.destRect(), (RECT { 280, 220, 299, 239 }));
    EXPECT_EQ(compositePixels(background), cropped);
}

// A crop of an enlarged photo can keep its source rectangle and change only
// where it lies; taking it back must still redraw.
TEST_F(ImgCommandTest, UndoOfACropThatKeptTheSourceRectangleRedraws)
{
    SlideBackground enlarged(4, 4);
    loadPhoto(enlarged, 2, 2);
    ASSERT_TRUE(enlarged.setRect({ 0, 0, 3, 3 }));
    const auto before = compositePixels(enlarged);
    ASSERT_TRUE(enlarged.cut({ 0, 0, 2, 2 }));
    ASSERT_EQ(enlarged.srcRect(), (RECT { 0, 0, 1, 1 }));
    ASSERT_NE(compositePixels(enlarged), before);
    EXPECT_TRUE(enlarged.undo());
    EXPECT_EQ(enlarged.destRect(), (RECT { 0, 0, 3, 3 }));
    EXPECT_EQ(compositePixels(enlarged), before);
}

TEST_F(ImgCommandTest, NothingToTakeBackOrApplyAgain)
{
    EXPECT_FALSE(background.undo());
    EXPECT_FALSE(background.redo());
    ASSERT_TRUE(background.setRect({ 0, 0, 639, 479 }));
    ASSERT_TRUE(background.undo());
    EXPECT_FALSE(background.undo());
    ASSERT_TRUE(background.redo());
    EXPECT_FALSE(background.redo());
    EXPECT_EQ(background.destRect(), (RECT { 0, 0, 639, 479 }));
}
