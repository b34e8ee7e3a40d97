/*
 * Converts text between CP949, UTF-8 and UTF-16 through iconv. The public functions all go through
 * convert, which works on plain bytes, so UTF-16 text is packed into low-byte-first pairs before
 * it and unpacked after it. convert takes its descriptor from a per-thread cache and puts a
 * replacement where input cannot be converted, instead of stopping. The two Windows-style
 * functions add code page selection, length rules and the size query on top.
 */
#include "platform/base/Cp949.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

enum class Charset { Cp949, Utf8, Utf16 };

const char* iconvName(Charset c)
{
    switch (c) {
    case Charset::Cp949:
        return "CP949";
    case Charset::Utf8:
        return "UTF-8";
    case Charset::Utf16:
        // The byte order is named so that iconv neither writes nor expects a byte order mark, and
        // it matches the order used by bytesToU16 and u16ToBytes.
        return "UTF-16LE";
    }
    return "UTF-8";
}

// One iconv descriptor per direction and thread, opened on first use.
class IconvCache {
public:
    // Runs when the thread ends and closes just the descriptors that were opened.
    ~IconvCache()
    {
        for (auto& row : m_cd)
            for (auto cd : row)
                if (cd != invalid())
                    iconv_close(cd);
    }
    iconv_t get(Charset from, Charset to)
    {
        // The table is indexed source first, while iconv_open takes the target first. A failed
        // open leaves the slot invalid, so the next call tries again.
        auto& cd = m_cd[static_cast<int>(from)][static_cast<int>(to)];
        if (cd == invalid())
            cd = iconv_open(iconvName(to), iconvName(from));
        return cd;
    }

private:
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }
    iconv_t m_cd[3][3] = {
        { invalid(), invalid(), invalid() },
        { invalid(), invalid(), invalid() },
        { invalid(), invalid(), invalid() },
    };
};

// A descriptor carries conversion state and must not be used by two threads at once; one cache per
// thread avoids a lock.
thread_local IconvCache t_iconv;

// Replacement emitted for input that cannot be converted, in the target charset.
std::string_view replacementFor(Charset to)
{
    switch (to) {
    case Charset::Utf16:
        // U+FFFD with its low byte first, as UTF-16LE needs.
        return std::string_view("\xFD\xFF", 2);
    case Charset::Utf8:
        return "\xEF\xBF\xBD";
    case Charset::Cp949:
        return "?";
    }
    return "?";
}

// Bytes of the character at s that could not be converted: a whole valid
// character when it merely has no form in the target, else one unit.
std::size_t failedCharLength(Charset from, const unsigned char* s, std::size_t left)
{
    // A surrogate pair counts as one character, so the bytes 3D D8 00 DE are skipped together and
    // give one replacement, not two. A lone surrogate skips 2 bytes, and a single byte left at the
    // end skips 1.
    if (from == Charset::Utf16) {
        if (left >= 4) {
            unsigned hi = s[0] | (static_cast<unsigned>(s[1]) << 8);
            unsigned lo = s[2] | (static_cast<unsigned>(s[3]) << 8);
            if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF)
                return 4;
        }
        return std::min<std::size_t>(2, left);
    }
    if (from == Charset::Utf8) {
        // The lead byte gives the length: E0 to EF means 3. Bytes that cannot start a character,
        // such as 80 or C0, count as 1.
        std::size_t n = s[0] >= 0xF0 && s[0] <= 0xF4 ? 4 : s[0] >= 0xE0 && s[0] <= 0xEF ? 3 : s[0] >= 0xC2 && s[0] <= 0xDF ? 2 : 1;
        if (n > left)
            return 1;
        // A broken sequence skips its first byte only, so that a good character behind it
        // survives: in E2 41 the E2 is replaced and the 41 is still read as "A".
        for (std::size_t i = 1; i < n; ++i)
            if ((s[i] & 0xC0) != 0x80)
                return 1;
        return n;
    }
    // For CP949 one byte is skipped, and the byte after it is then tried as the start of a
    // character.
    return 1;
}

// Converts all of in; never fails: undecodable input units become a replacement.
std::string convert(Charset from, Charset to, const char* in, std::size_t inBytes, bool* replaced = nullptr)
{
    std::string out;
    if (inBytes == 0)
        return out;
    iconv_t cd = t_iconv.get(from, to);
    // Without a descriptor the result is empty, which the Windows-style functions pass on as 0.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return out;
    // Puts the reused descriptor back into its initial state, so that nothing left from an earlier
    // call affects this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Only a first guess at the size; the E2BIG branch doubles it when it is too small.
    out.resize(inBytes * 4 + 8);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = inBytes;
    std::size_t used = 0;
    while (srcLeft > 0) {
        // Worked out anew in each round, because a resize may have moved the buffer.
        char* dst = out.data() + used;
        std::size_t dstLeft = out.size() - used;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // Counted on failure too: iconv keeps what it converted before it stopped and leaves src
        // at the first unconverted byte, so the next round goes on from there.
        used = out.size() - dstLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: skip one source unit and emit a replacement.
        auto rep = replacementFor(to);
        // One doubling is enough: the buffer holds at least 12 bytes from the start, and a
        // replacement takes at most 3.
        if (out.size() - used < rep.size())
            out.resize(out.size() * 2);
        std::memcpy(out.data() + used, rep.data(), rep.size());
        used += rep.size();
        std::size_t skip = failedCharLength(from, reinterpret_cast<const unsigned char*>(src), srcLeft);
        src += skip;
        srcLeft -= skip;
        if (replaced)
            *replaced = true;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

// An unsupported code page clears *ok, and the charset returned with it must not be used.
Charset narrowCharset(UINT codePage, bool* ok)
{
    *ok = true;
    if (codePage == CP_UTF8)
        return Charset::Utf8;
    if (codePage == CP_ACP || codePage == CP_949)
        return Charset::Cp949;
    *ok = false;
    return Charset::Cp949;
}

std::u16string bytesToU16(const std::string& bytes)
{
    std::u16string s(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i])
            | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return s;
}

std::string u16ToBytes(std::u16string_view s)
{
    std::string bytes(s.size() * 2, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) {
        bytes[2 * i] = static_cast<char>(s[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(s[i] >> 8);
    }
    return bytes;
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, const char* source, int sourceLength,
    char16_t* destination, int destinationSize)
{
    bool ok = false;
    Charset from = narrowCharset(codePage, &ok);
    if (!ok || !source || destinationSize < 0 || sourceLength < -1)
        return 0;
    // With -1 the terminating zero is converted and counted as well: "AB" gives 3. An explicit
    // length adds no terminator.
    std::size_t len = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    if (len == 0)
        return 0;
    std::u16string wide = bytesToU16(convert(from, Charset::Utf16, source, len));
    // The size query comes before the destination test, so a null destination is fine here. It
    // costs a full conversion.
    if (destinationSize == 0)
        return static_cast<int>(wide.size());
    // A destination that is too small gets nothing at all, not a cut-off text.
    if (!destination || wide.size() > static_cast<std::size_t>(destinationSize))
        return 0;
    std::memcpy(destination, wide.data(), wide.size() * sizeof(char16_t));
    return static_cast<int>(wide.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, const char16_t* source, int sourceLength,
    char* destination, int destinationSize, const char*, BOOL* usedDefaultChar)
{
    bool ok = false;
    Charset to = narrowCharset(codePage, &ok);
    if (!ok || !source || destinationSize < 0 || sourceLength < -1)
        return 0;
    std::size_t len = 0;
    if (sourceLength == -1) {
        while (source[len])
            ++len;
        ++len;
    } else {
        len = static_cast<std::size_t>(sourceLength);
    }
    if (len == 0)
        return 0;
    std::string bytes = u16ToBytes(std::u16string_view(source, len));
    bool replaced = false;
    std::string narrow = convert(Charset::Utf16, to, bytes.data(), bytes.size(), &replaced);
    // Set before the size checks, so a size query or a destination that is too small reports
    // replacements too.
    if (usedDefaultChar)
        *usedDefaultChar = replaced ? TRUE : FALSE;
    if (destinationSize == 0)
        return static_cast<int>(narrow.size());
    if (!destination || narrow.size() > static_cast<std::size_t>(destinationSize))
        return 0;
    std::memcpy(destination, narrow.data(), narrow.size());
    return static_cast<int>(narrow.size());
}

std::u16string cp949ToUtf16(std::string_view text)
{
    return bytesToU16(convert(Charset::Cp949, Charset::Utf16, text.data(), text.size()));
}

std::string utf16ToCp949(std::u16string_view text)
{
    std::string bytes = u16ToBytes(text);
    return convert(Charset::Utf16, Charset::Cp949, bytes.data(), bytes.size());
}

std::string cp949ToUtf8(std::string_view text)
{
    return convert(Charset::Cp949, Charset::Utf8, text.data(), text.size());
}

std::string utf8ToCp949(std::string_view text)
{
    return convert(Charset::Utf8, Charset::Cp949, text.data(), text.size());
}

std::u16string utf8ToUtf16(std::string_view text)
{
    return bytesToU16(convert(Charset::Utf8, Charset::Utf16, text.data(), text.size()));
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string bytes = u16ToBytes(text);
    return convert(Charset::Utf16, Charset::Utf8, bytes.data(), bytes.size());
}
