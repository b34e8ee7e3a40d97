#include "editor/UploadBody.h"

#include "editor/HtmlForm.h"
#include "platform/base/Cp949.h"

#include <algorithm>
#include <random>

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t kGroupsPerLine = 19;

bool sameNoCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c | 0x20) : c; };
               return lower(x) == lower(y);
           });
}

// Whether the element sends its name and value.
bool contributes(const HtmlFormElement& e)
{
    if (sameNoCase(e.tag, u"INPUT"))
        return (e.type != u"checkbox" && e.type != u"radio") || e.checked;
    if (sameNoCase(e.tag, u"TEXTAREA"))
        return true;
    return sameNoCase(e.tag, u"SELECT") && e.selectedIndex >= 0;
}

void append(std::vector<BYTE>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

bool occursIn(std::string_view needle, std::span<const BYTE> bytes)
{
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    return std::string_view(begin, bytes.size()).find(needle) != std::string_view::npos;
}

} // namespace

UploadFields collectUploadFields(IHTMLFormElement& form, std::string_view controlClassId)
{
    UploadFields out;
    const std::u16string ownClass = u"CLSID:" + cp949ToUtf16(controlClassId);
    LONG count = 0;
    if (form.get_length(&count) != S_OK)
        count = 0;
    for (LONG i = 0; i < count; ++i) {
        HtmlFormElement e;
        if (form.item(i, &e) != S_OK)
            continue;
        if (sameNoCase(e.tag, u"OBJECT")) {
            if (sameNoCase(e.classId, ownClass) && !e.name.empty())
                out.packageField = utf16ToCp949(e.name);
            continue;
        }
        if (!contributes(e))
            continue;
        UploadField field { utf16ToCp949(e.name), utf16ToCp949(e.value) };
        if (!field.name.empty() && !field.value.empty())
            out.fields.push_back(std::move(field));
    }
    return out;
}

std::string base64Lines(std::span<const BYTE> bytes)
{
    std::string out;
    const std::size_t groups = bytes.size() / 3;
    out.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 * 2 + 4);
    for (std::size_t g = 0; g < groups; ++g) {
        const std::uint32_t v = (std::uint32_t { bytes[g * 3] } << 16) | (std::uint32_t { bytes[g * 3 + 1] } << 8)
            | bytes[g * 3 + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kBase64[(v >> shift) & 0x3F];
        if ((g + 1) % kGroupsPerLine == 0)
            out += "\r\n";
    }
    const std::size_t rest = bytes.size() - groups * 3;
    if (rest > 0) {
        const std::uint32_t v = (std::uint32_t { bytes[groups * 3] } << 16)
            | (rest == 2 ? std::uint32_t { bytes[groups * 3 + 1] } << 8 : 0u);
        out += kBase64[(v >> 18) & 0x3F];
        out += kBase64[(v >> 12) & 0x3F];
        out += rest == 2 ? std::string(1, kBase64[(v >> 6) & 0x3F]) + "=" : std::string("==");
    }
    return out;
}

std::string encodeFieldName(std::string_view name)
{
    std::string out;
    for (char c : name) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

std::string chooseBoundary(const UploadFields& form, std::span<const BYTE> package, std::uint32_t seed)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::minstd_rand random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string boundary(kUploadBoundary);
    auto inUse = [&] {
        return occursIn(boundary, package) || std::any_of(form.fields.begin(), form.fields.end(), [&](const auto& f) {
            return f.value.find(boundary) != std::string::npos;
        });
    };
    // Each letter makes a longer text that fewer places hold; the package is
    // bounded, so this ends.
    while (inUse())
        boundary += kLetters[pick(random)];
    return boundary;
}

std::vector<BYTE> buildUploadBody(const UploadFields& form, std::span<const BYTE> package, bool base64,
    std::string_view boundary)
{
    std::vector<BYTE> out;
    const std::string opening = "--" + std::string(boundary) + "\r\n";
    for (const UploadField& f : form.fields) {
        append(out, opening);
        append(out, "Content-Disposition: form-data; name=\"" + encodeFieldName(f.name) + "\"\r\n\r\n");
        append(out, f.value);
        append(out, "\r\n");
    }
    append(out, opening);
    append(out, "Content-Disposition: form-data; name=\"" + encodeFieldName(form.packageField)
            + "\"; filename=\"zestra.kvz\"\r\n");
    append(out, "Content-Type: application/octet-stream\r\n");
    if (base64)
        append(out, "Content-Transfer-Encoding: base64\r\n");
    append(out, "\r\n");
    if (base64)
        append(out, base64Lines(package));
    else
        out.insert(out.end(), package.begin(), package.end());
    append(out, "\r\n--" + std::string(boundary) + "--\r\n");
    return out;
}
