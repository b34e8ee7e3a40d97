#pragma once

// A form held as its parts: the action, the target and the elements in
// order, as a page that is no browser's (vuzo-editor's form file, a test)
// hands it to the upload. Window thread only.

#include "editor/HtmlForm.h"
#include "platform/com/ComObject.h"
#include "platform/com/DispatchImpl.h"

#include <string>
#include <vector>

class ListedForm final : public DispatchImpl<ComObject<IHTMLFormElement>> {
public:
    std::u16string action;
    std::u16string target;
    std::vector<HtmlFormElement> elements;

    HRESULT get_action(BSTR* text) override { return give(action, text); }
    HRESULT get_target(BSTR* text) override { return give(target, text); }
    HRESULT get_length(LONG* count) override
    {
        *count = static_cast<LONG>(elements.size());
        return S_OK;
    }
    HRESULT item(LONG index, HtmlFormElement* element) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
            return E_INVALIDARG;
        *element = elements[static_cast<std::size_t>(index)];
        return S_OK;
    }

protected:
    const DispatchTable& dispatchTable() const override
    {
        static constexpr DispatchTable kNone { std::span<const DispatchMember>() };
        return kNone;
    }
    HRESULT invokeMember(const DispatchCall&, VARIANT*) override { return DISP_E_MEMBERNOTFOUND; }

private:
    static HRESULT give(const std::u16string& from, BSTR* text)
    {
        *text = SysAllocStringLen(from.data(), static_cast<UINT>(from.size()));
        return *text ? S_OK : E_OUTOFMEMORY;
    }
};
