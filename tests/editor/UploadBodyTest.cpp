// The upload's body: which fields of the form are sent, the golden body of
// each form case, base64 with its line rule, field names written as
// browsers write them, and the boundary lengthened when content holds it.

#include "editor/UploadBody.h"
#include "tests/editor/FakeForm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Upper case and without the "clsid:" prefix, while the form's object carries the prefix and lower
// case; the two must still match.
constexpr const char* kOwnClass = "2E7B5F90-4C1D-4A83-B60F-51C39A2D7E14";

// A view that owns nothing: the string has to live until the call using it is done, which a
// temporary in the same expression does. The length comes from the string, so zero bytes count.
std::span<const BYTE> bytesOf(const std::string& s)
{
    return { reinterpret_cast<const BYTE*>(s.data()), s.size() };
}

std::string text(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The delimiter line is spelled out instead of built from kUploadBoundary, so a change to that
// constant shows up as a failure here.
std::string field(const std::string& name, const std::string& value)
{
    return "----------------------ZestraVuzo\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
        + "\r\n";
}

// The package comes last in the body, so this part also carries the closing delimiter with its two
// trailing dashes. The encoding header is present just for base64.
std::string packagePart(const std::string& name, const std::string& content, bool base64 = false)
{
    return "----------------------ZestraVuzo\r\nContent-Disposition: form-data; name=\"" + name
        + "\"; filename=\"zestra.kvz\"\r\nContent-Type: application/octet-stream\r\n"
        + (base64 ? "Content-Transfer-Encoding: base64\r\n" : "") + "\r\n" + content
        + "\r\n--" + std::string(kUploadBoundary) + "--\r\n";
}

TEST(UploadBody, FormCasesGiveTheirGoldenBodies)
{
    const HtmlFormElement object { u"OBJECT", {}, u"album", {}, false, -1, u"clsid:2e7b5f90-4c1d-4a83-b60f-51c39a2d7e14" };
    const HtmlFormElement otherObject { u"OBJECT", {}, u"player", {}, false, -1, u"CLSID:00000000-0000-0000-0000-000000000000" };
    const HtmlFormElement selected { u"SELECT", {}, u"kind", u"b", false, 1, {} };
    const HtmlFormElement unselected { u"SELECT", {}, u"none", u"", false, -1, {} };
    const HtmlFormElement area { u"TEXTAREA", {}, u"memo", u"두 줄\r\n글", false, -1, {} };
    // The fields column holds what is sent ahead of the package. Boxes not checked, selects with
    // nothing selected, empty texts and nameless inputs leave no trace there, whereas "Checkbox"
    // with a capital is not taken for a checkbox and is sent unchecked. The package's field is
    // named after the object with our class id, as in "album", and is "_kvz" when the form has
    // none.
    const struct {
        const char* name;
        std::vector<HtmlFormElement> elements;
        std::string fields;
        std::string packageName;
    } cases[] = {
        { "an unchecked checkbox and an empty text", { input(u"checkbox", u"agree", u"y"), input(u"text", u"title", u"") }, "", "_kvz" },
        { "checked boxes and radios", { input(u"checkbox", u"agree", u"y", true), input(u"radio", u"r", u"2", true),
              input(u"radio", u"r", u"1") }, field("agree", "y") + field("r", "2"), "_kvz" },
        { "type compared exactly", { input(u"Checkbox", u"c", u"v") }, field("c", "v"), "_kvz" },
        { "two fields of one name in form order", { input(u"hidden", u"id", u"1"), input(u"text", u"id", u"2") },
              field("id", "1") + field("id", "2"), "_kvz" },
        { "a select with nothing selected", { unselected, selected }, field("kind", "b"), "_kvz" },
        { "a text area, a file input as given, a nameless input", { area, input(u"file", u"f", u"/etc/passwd"),
              input(u"text", u"", u"x") }, field("memo", "두 줄\r\n글") + field("f", "/etc/passwd"), "_kvz" },
        { "the control's object, class id in any case", { otherObject, object, input(u"submit", u"go", u"Send") },
              field("go", "Send"), "album" },
        { "another object only", { otherObject }, "", "_kvz" },
        { "other elements", { HtmlFormElement { u"BUTTON", {}, u"b", u"v", false, -1, {} } }, "", "_kvz" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = makeComObject<FakeForm>();
        form->elements = c.elements;
        const UploadFields fields = collectUploadFields(*form.get(), kOwnClass);
        // The explicit length 4 keeps the bytes after the zero, where a plain literal would end.
        EXPECT_EQ(text(buildUploadBody(fields, bytesOf(std::string("PK\0\1", 4)), false, kUploadBoundary)),
            c.fields + packagePart(c.packageName, std::string("PK\0\1", 4)));
    }
}

TEST(UploadBody, Base64KeepsItsLineRule)
{
    // Two full lines' worth: 57 bytes encode to 76 characters. The values start 3, 10, 17, which
    // gives "AwoR", and wrap past 255.
    std::string bytes(114, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    const std::string line1 = "AwoRGB8mLTQ7QklQV15lbHN6gYiPlp2kq7K5wMfO1dzj6vH4/wYNFBsiKTA3PkVMU1phaG92fYSL";
    const std::string line2 = "kpmgp661vMPK0djf5u30+wIJEBceJSwzOkFIT1ZdZGtyeYCHjpWco6qxuL/GzdTb4unw9/4FDBMa";
    // A full line gets its CRLF even with nothing after it, and a shorter last line gets none. At
    // 58 bytes the last one is 57 * 7 + 3 = 402, which wraps to 146 and encodes as "kg==".
    const struct {
        std::size_t size;
        std::string encoded;
    } cases[] = {
        { 0, "" },
        { 1, "Aw==" },
        { 2, "Awo=" },
        { 57, line1 + "\r\n" },
        { 58, line1 + "\r\n" + "kg==" },
        { 114, line1 + "\r\n" + line2 + "\r\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string part = bytes.substr(0, c.size);
        EXPECT_EQ(base64Lines(bytesOf(part)), c.encoded);
        // In the body the closing CRLF follows at once: a 57-byte package
        // ends its line and then the part.
        EXPECT_EQ(text(buildUploadBody({}, bytesOf(part), true, kUploadBoundary)), packagePart("_kvz", c.encoded, true));
    }
}

TEST(UploadBody, FieldNamesAreWrittenAsBrowsersWriteThem)
{
    // Quote, CR and LF are percent-encoded because they would end the quoted name or the header
    // line; the other characters, such as the colon and the space below, stay as they are.
    EXPECT_EQ(encodeFieldName("a\"b\r\nc"), "a%22b%0D%0Ac");
    UploadFields fields;
    fields.fields = { { "say \"hi\"\r\nX-Evil: 1", "v" } };
    fields.packageField = "k\"v\nz";
    // The package's field name is encoded by the same rule, with a lone LF giving just %0A. An
    // empty package still gets its part.
    EXPECT_EQ(text(buildUploadBody(fields, {}, false, kUploadBoundary)),
        field("say %22hi%22%0D%0AX-Evil: 1", "v") + packagePart("k%22v%0Az", ""));
}

TEST(UploadBody, TheBoundaryIsLengthenedUntilNoContentHoldsIt)
{
    const std::string boundary(kUploadBoundary);
    const struct {
        const char* name;
        std::string value;
        std::string package;
    } cases[] = {
        { "in a value", "x\r\n--" + boundary + "\r\ny", "PK" },
        { "in the package", "v", "\0--" + boundary + "--\r\n" },
        { "lengthened ones too", boundary + "A" + boundary + "B" + boundary + "C", boundary + "D" + boundary + "a" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UploadFields fields;
        fields.fields = { { "f", c.value } };
        // The choice has to hold against the field values and the package together. In the last
        // case the value already holds the boundary followed by A, B and C, and the package holds
        // it with D and a, so one lengthening may not be enough and the result must be searched
        // for again.
        const std::string chosen = chooseBoundary(fields, bytesOf(c.package), 7);
        EXPECT_GT(chosen.size(), boundary.size());
        // Extra characters go at the end, so the usual boundary remains the start of the chosen
        // one.
        EXPECT_EQ(chosen.substr(0, boundary.size()), boundary);
        EXPECT_EQ(c.value.find(chosen), std::string::npos);
        EXPECT_EQ(c.package.find(chosen), std::string::npos);
    }
    // Content that does not hold the boundary leaves it unchanged, which keeps ordinary bodies the
    // same from one upload to the next.
    UploadFields plain;
    plain.fields = { { "f", "v" } };
    EXPECT_EQ(chooseBoundary(plain, bytesOf("PK"), 7), boundary);
}

} // namespace
