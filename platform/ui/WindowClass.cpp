/*
 * Keeps the process's window classes in one table behind a mutex: registering compares the new
 * name with the entries there and appends a record, and lookup walks the same entries with the
 * same comparison. Records are shared pointers to const, so a caller can go on using one after the
 * lock is released.
 */
#include "platform/ui/WindowClass.h"

#include "platform/base/LastError.h"
#include "platform/ui/WindowRecord.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string_view>
#include <vector>

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // Folds A to Z alone, whatever the locale, so "Edit" matches "EDIT".
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes must agree first: this form of std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
        return lower(x) == lower(y);
    });
}

struct ClassTable {
    std::mutex lock;
    std::vector<std::shared_ptr<const WindowClassRecord>> classes; // atom n is entry n - 1
};

ClassTable& classes()
{
    static ClassTable table;
    return table;
}

} // namespace

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !*windowClass->lpszClassName) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return 0;
    }
    ClassTable& t = classes();
    std::scoped_lock lock(t.lock);
    for (const auto& c : t.classes)
        if (sameName(c->name, windowClass->lpszClassName)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    if (t.classes.size() >= 0xBFFF)
        return 0;
    try {
        auto record = std::make_shared<WindowClassRecord>(WindowClassRecord { windowClass->lpszClassName,
            windowClass->style, windowClass->lpfnWndProc, windowClass->hCursor, windowClass->hbrBackground });
        t.classes.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Atoms of classes start where the numbered resources end.
    return static_cast<ATOM>(0xC000 + t.classes.size() - 1);
}

std::shared_ptr<const WindowClassRecord> findWindowClass(LPCSTR name)
{
    // A small integer in place of a pointer is turned away before it could be read as a string.
    if (!name || IS_INTRESOURCE(name))
        return nullptr;
    ClassTable& t = classes();
    std::scoped_lock lock(t.lock);
    for (const auto& c : t.classes)
        if (sameName(c->name, name))
            return c;
    return nullptr;
}
