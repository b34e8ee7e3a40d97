#pragma once

// The multipart/form-data body of an upload, built in memory: the form's
// filled fields, then the package as a file part (base64 for a browser of
// version 5.50, as it stands for any other). Plain functions; any thread.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct IHTMLFormElement;

inline constexpr std::string_view kUploadBoundary = "--------------------ZestraVuzo";
// The largest package an upload sends (3 MB).
inline constexpr std::size_t kMaxUploadPackageBytes = 0x300000;

// A field (CP949).
struct UploadField {
    std::string name;
    std::string value;
};

struct UploadFields {
    std::vector<UploadField> fields; // those with a name and a value, in form order
    std::string packageField = "_kvz"; // the control's OBJECT names it
};

// What the form contributes: checked checkboxes and radio buttons, other
// inputs, text areas, selects with a selection; an OBJECT whose class id is
// "CLSID:" and controlClassId (ignoring case) names the package part.
UploadFields collectUploadFields(IHTMLFormElement& form, std::string_view controlClassId);

// Standard base64, 76 characters to a line with CRLF after each complete
// line of whole groups; the last one or two bytes' characters and padding
// follow the last character directly.
std::string base64Lines(std::span<const BYTE> bytes);

// A field name as browsers write it between the quotes: '"', CR and LF as
// %22, %0D and %0A.
std::string encodeFieldName(std::string_view name);

// kUploadBoundary, or while it occurs in a value or in the package, that
// text lengthened by random letters and digits (from seed) until it occurs
// nowhere.
std::string chooseBoundary(const UploadFields& form, std::span<const BYTE> package, std::uint32_t seed);

std::vector<BYTE> buildUploadBody(const UploadFields& form, std::span<const BYTE> package, bool base64,
    std::string_view boundary);
