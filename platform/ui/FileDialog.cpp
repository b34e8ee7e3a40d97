/*
 * Turns a caller's OPENFILENAMEA into a FileDialogRequest, hands it to the installed runner and
 * writes the answer back into the caller's structure. Both entry points share one path: run checks
 * the structure, requestOf translates it, settle repeats the runner until an answer stands, and
 * deliver fills the output fields. An open dialog with a hook also gets a FileDialogFrame, which
 * lives until the call returns and can end the dialog with a result of its own. The runner is the
 * state shared between calls, kept behind a mutex.
 */
#include "platform/ui/FileDialog.h"

#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/FileDialogFrame.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

namespace {

// A filter list without its closing NUL stops here rather than run on.
constexpr std::size_t kMaxFilters = 64;

struct RunnerSlot {
    std::mutex mutex;
    FileDialogRunner runner; // guarded by mutex
};

RunnerSlot& runnerSlot()
{
    static RunnerSlot slot;
    return slot;
}

// Splits at ';', trims spaces and drops empty pieces: "*.a; *.b;" gives "*.a" and "*.b".
std::vector<std::string> patternsOf(std::string_view text)
{
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(';'), text.size());
        std::string_view one = text.substr(0, end);
        while (!one.empty() && one.front() == ' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ')
            one.remove_suffix(1);
        if (!one.empty())
            out.emplace_back(one);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return out;
}

std::vector<FileFilter> filtersOf(LPCSTR list)
{
    std::vector<FileFilter> out;
    while (list && *list && out.size() < kMaxFilters) {
        const std::string_view description(list);
        const char* patterns = list + description.size() + 1;
        const std::string_view pattern(patterns);
        out.push_back(FileFilter { std::string(description), patternsOf(pattern) });
        list = patterns + pattern.size() + 1;
    }
    return out;
}

bool hasExtension(std::string_view path)
{
    const std::string_view name = fileNameOf(path);
    const std::size_t dot = name.rfind('.');
    // A dot in first place does not count: ".kvz" has no extension, while "a." has one.
    return dot != std::string_view::npos && dot > 0;
}

// Whether the user lets an existing file be replaced.
bool mayReplace(HWND owner, const std::string& path)
{
    const std::string text = std::string(fileNameOf(path)) + "이(가) 이미 있습니다.\n바꾸시겠습니까?";
    return MessageBoxA(owner, text.c_str(), "다른 이름으로 저장", MB_YESNO | MB_ICONWARNING) == IDYES;
}

// The path the user settles on, with the rules of the dialogs applied.
std::optional<FileDialogAnswer> settle(const OPENFILENAMEA& dialog, FileDialogRequest request)
{
    FileDialogRunner runner;
    {
        // Copied under the lock but called outside it: the mutex is not recursive, so a runner
        // that installs another would deadlock, and other threads would wait for the user.
        std::scoped_lock lock(runnerSlot().mutex);
        runner = runnerSlot().runner;
    }
    if (!runner)
        return std::nullopt;
    for (;;) {
        std::optional<FileDialogAnswer> answer = runner(request);
        if (!answer || answer->path.empty())
            return std::nullopt;
        // Comes before the existence check, so that the check and the question use the final name:
        // "a" with the default "kvz" is looked up as "a.kvz".
        if (request.save && !request.defaultExtension.empty() && !hasExtension(answer->path))
            answer->path += "." + request.defaultExtension;
        if (!request.save || !(dialog.Flags & OFN_OVERWRITEPROMPT) || !fileExists(answer->path)
            || mayReplace(dialog.hwndOwner, answer->path))
            return answer;
        // After a no the runner shows again, starting from the refused name, extension included.
        request.initialPath = answer->path;
    }
}

// The chosen paths in lpstrFile's form: one full path, or with several the
// folder and the names; empty when they are not all in one folder.
std::string fileBufferOf(const FileDialogAnswer& answer, bool multiSelect)
{
    if (!multiSelect || answer.morePaths.empty())
        return answer.path + '\0';
    const std::string folder = folderOf(answer.path);
    std::string out = folder + '\0' + std::string(fileNameOf(answer.path)) + '\0';
    for (const std::string& path : answer.morePaths) {
        // The form has room for one folder only; deliver takes the empty result as failure.
        if (folderOf(path) != folder)
            return {};
        out += std::string(fileNameOf(path)) + '\0';
    }
    return out + '\0';
}

FileDialogRequest requestOf(const OPENFILENAMEA& dialog, bool save)
{
    FileDialogRequest request { save, dialog.hwndOwner, filtersOf(dialog.lpstrFilter), 0,
        dialog.lpstrDefExt ? dialog.lpstrDefExt : "", {} };
    const auto filters = static_cast<int>(request.filters.size());
    // From 1-based to 0-based: 2 of three filters becomes 1, and 0 keeps the 0 set above.
    if (dialog.nFilterIndex > 0 && static_cast<int>(dialog.nFilterIndex) <= filters)
        request.filterIndex = static_cast<int>(dialog.nFilterIndex) - 1;
    request.initialFolder = dialog.lpstrInitialDir ? dialog.lpstrInitialDir : "";
    request.title = dialog.lpstrTitle ? dialog.lpstrTitle : "";
    request.multiSelect = !save && (dialog.Flags & OFN_ALLOWMULTISELECT);
    return request;
}

// The answer written back; FALSE when it does not fit.
BOOL deliver(OPENFILENAMEA* dialog, const FileDialogAnswer& answer, bool multiSelect, int filters)
{
    if (dialog->paths) {
        dialog->paths->assign(1, answer.path);
        dialog->paths->insert(dialog->paths->end(), answer.morePaths.begin(), answer.morePaths.end());
    }
    if (dialog->lpstrFile) {
        const std::string buffer = fileBufferOf(answer, multiSelect);
        // The size already counts the closing NULs, so one equal to nMaxFile still fits.
        if (buffer.empty() || buffer.size() > dialog->nMaxFile)
            return FALSE;
        std::memcpy(dialog->lpstrFile, buffer.data(), buffer.size());
    }
    // Without filters the caller's index stays as it was; with three, an answer of 7 is clamped to
    // 2 and stored as 3.
    if (filters > 0)
        dialog->nFilterIndex = static_cast<DWORD>(std::clamp(answer.filterIndex, 0, filters - 1)) + 1;
    return TRUE;
}

BOOL run(OPENFILENAMEA* dialog, bool save)
{
    if (!dialog || (!dialog->paths && (!dialog->lpstrFile || dialog->nMaxFile == 0)))
        return FALSE;
    try {
        FileDialogRequest request = requestOf(*dialog, save);
        // Read now, since request is moved into settle below.
        const bool multiSelect = request.multiSelect;
        const auto filters = static_cast<int>(request.filters.size());
        std::unique_ptr<FileDialogFrame> frame;
        if (!save && (dialog->Flags & OFN_ENABLEHOOK) && (dialog->Flags & OFN_ENABLETEMPLATE) && dialog->lpfnHook) {
            frame = FileDialogFrame::open(*dialog);
            if (!frame)
                return FALSE;
            request.events = frame.get();
            frame->initDone();
        }
        std::optional<FileDialogAnswer> answer;
        // The hook may already have ended the dialog while handling CDN_INITDONE; the runner is
        // then not shown.
        if (!frame || !frame->ended())
            answer = settle(*dialog, std::move(request));
        if (frame) {
            // A result from the hook wins over the runner's answer and skips deliver, so the
            // output fields are not written.
            if (const std::optional<INT_PTR> ended = frame->ended())
                return *ended == IDOK ? TRUE : FALSE;
            if (answer)
                frame->fileOk();
        }
        return answer ? deliver(dialog, *answer, multiSelect, filters) : FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

} // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) { return run(dialog, false); }

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) { return run(dialog, true); }

FileDialogRunner setFileDialogRunner(FileDialogRunner runner)
{
    // A dialog already showing goes on with its own copy of the old runner.
    std::scoped_lock lock(runnerSlot().mutex);
    std::swap(runner, runnerSlot().runner);
    return runner;
}
