/*
 * Builds each string in allocate, which returns a pointer just past the byte count, so the length
 * and free functions step back through prefixOf to reach the count and the start of the block.
 * That pointer is not the one malloc gave, so a string made here must be released through
 * SysFreeString. The CP949 conversions pass through UTF-16 on their way in and out.
 */
#include "platform/com/Bstr.h"

#include "platform/base/CheckedMath.h"
#include "platform/base/Cp949.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

using ByteCount = std::uint32_t;

// The byte count stands just before the first unit.
ByteCount* prefixOf(BSTR text)
{
    return reinterpret_cast<ByteCount*>(reinterpret_cast<char*>(text) - sizeof(ByteCount));
}

BSTR allocate(const OLECHAR* text, std::size_t length)
{
    // The byte count must fit its 32 bits.
    auto bytes = checkedMul(length, sizeof(OLECHAR));
    if (!bytes || *bytes > std::numeric_limits<ByteCount>::max())
        return nullptr;
    // Two units take 4 + 4 + 2 = 10 bytes: the count, the units and the closing zero, which the
    // stored count (4) leaves out.
    auto block = checkedAdd(*bytes, sizeof(ByteCount) + sizeof(OLECHAR));
    if (!block)
        return nullptr;
    void* memory = std::malloc(*block);
    if (!memory)
        return nullptr;
    auto count = static_cast<ByteCount>(*bytes);
    std::memcpy(memory, &count, sizeof count);
    BSTR result = reinterpret_cast<BSTR>(static_cast<char*>(memory) + sizeof(ByteCount));
    if (text)
        std::memcpy(result, text, *bytes);
    else
        std::memset(result, 0, *bytes);
    result[length] = 0;
    return result;
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    return allocate(text, std::char_traits<OLECHAR>::length(text));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    return allocate(text, length);
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(prefixOf(text));
}

UINT SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    ByteCount bytes = 0;
    std::memcpy(&bytes, prefixOf(text), sizeof bytes);
    return bytes / static_cast<UINT>(sizeof(OLECHAR));
}

Bstr::Bstr(std::u16string_view text)
    : m_text(allocate(text.data(), text.size()))
{
}

BSTR cp949ToBstr(std::string_view text)
{
    std::u16string wide = cp949ToUtf16(text);
    return allocate(wide.data(), wide.size());
}

std::string bstrToCp949(BSTR text)
{
    // A null text has length 0, so the view is empty. Without a zero unit find gives npos, and
    // substr then keeps the whole view.
    std::u16string_view units(text ? text : u"", SysStringLen(text));
    return utf16ToCp949(units.substr(0, units.find(u'\0')));
}
