#include "platform/base/MessageBox.h"
#include "platform/base/RecordingMessageBox.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

TEST(MessageBox, RecorderKeepsEveryCallAndAnswersAtOnce)
{
    RecordingMessageBox boxes;
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDYES);
    std::thread t([] { MessageBoxA(nullptr, "from a thread", "t", MB_OK); });
    t.join();
    auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "text");
    EXPECT_EQ(calls[0].caption, "caption");
    EXPECT_EQ(calls[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(calls[2].text, "from a thread");
}

TEST(MessageBox, RecorderCanGiveAnotherAnswerAndRestoresThePrevious)
{
    RecordingMessageBox outer;
    {
        RecordingMessageBox inner(IDNO);
        EXPECT_EQ(MessageBoxA(nullptr, "q", "c", MB_YESNO), IDNO);
        EXPECT_EQ(inner.count(), 1u);
    }
    MessageBoxA(nullptr, "after", "c", MB_OK);
    ASSERT_EQ(outer.count(), 1u);
    EXPECT_EQ(outer.calls()[0].text, "after");
}

TEST(MessageBox, DefaultWritesUtf8ToStandardError)
{
    testing::internal::CaptureStderr();
    int r = MessageBoxA(nullptr, "설치", "오류", MB_OK);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(err, "\xEC\x98\xA4\xEB\xA5\x98: \xEC\x84\xA4\xEC\xB9\x98\n");
}

// A thread's scope takes its boxes, nested scopes the innermost; other
// threads keep the process's handler, and so does the thread once it ends.
TEST(MessageBox, AThreadScopeTakesOnlyThatThreadsBoxes)
{
    RecordingMessageBox boxes;
    std::vector<std::string> outer, inner;
    std::thread worker([&] {
        ThreadMessageBoxScope outerScope([&](HWND, const std::string& text, const std::string&, UINT) {
            outer.push_back(text);
            return IDNO;
        });
        EXPECT_EQ(MessageBoxA(nullptr, "first", "c", MB_YESNO), IDNO);
        {
            ThreadMessageBoxScope innerScope([&](HWND, const std::string& text, const std::string&, UINT) {
                inner.push_back(text);
                return IDCANCEL;
            });
            EXPECT_EQ(MessageBoxA(nullptr, "nested", "c", MB_OKCANCEL), IDCANCEL);
            std::thread other([] { MessageBoxA(nullptr, "other thread", "c", MB_OK); });
            other.join();
        }
        MessageBoxA(nullptr, "after", "c", MB_OK);
    });
    worker.join();
    MessageBoxA(nullptr, "window thread", "c", MB_OK);
    EXPECT_EQ(outer, (std::vector<std::string> { "first", "after" }));
    EXPECT_EQ(inner, (std::vector<std::string> { "nested" }));
    const auto calls = boxes.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "other thread");
    EXPECT_EQ(calls[1].text, "window thread");
}
