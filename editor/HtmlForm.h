#pragma once

// The page's form as the upload reads it: the form's action and target and
// its elements in the order of its element collection, each with what the
// upload asks of its kind. The page (the host) implements it on the object
// it passes to UploadEx; window thread only.

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"

#include <string>

inline constexpr IID IID_IHTMLFormElement = { 0x3050F1F7, 0x98B5, 0x11CF, { 0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B } };

// One element of the form. Texts are UTF-16 as the page holds them.
struct HtmlFormElement {
    std::u16string tag; // "INPUT", "TEXTAREA", "SELECT", "OBJECT" or any other
    std::u16string type; // an INPUT's type ("text", "checkbox", ...)
    std::u16string name;
    std::u16string value; // a SELECT's: the value of its selected option
    bool checked = false;
    long selectedIndex = -1; // a SELECT's; -1 when nothing is selected
    std::u16string classId; // an OBJECT's "CLSID:..." text
};

struct IHTMLFormElement : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return IID_IHTMLFormElement; }

    // Each a new BSTR of the caller's; empty (or null) when the form has none.
    virtual HRESULT get_action(BSTR* action) = 0;
    virtual HRESULT get_target(BSTR* target) = 0;
    virtual HRESULT get_length(LONG* count) = 0;
    // E_INVALIDARG for an index outside 0 to length - 1.
    virtual HRESULT item(LONG index, HtmlFormElement* element) = 0;
};
