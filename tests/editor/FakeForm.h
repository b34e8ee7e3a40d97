#pragma once

// A page's form made in code for the upload tests, and its INPUT elements.

#include "editor/ListedForm.h"

#include <string>

using FakeForm = ListedForm;

inline HtmlFormElement input(std::u16string type, std::u16string name, std::u16string value, bool checked = false)
{
    return HtmlFormElement { u"INPUT", std::move(type), std::move(name), std::move(value), checked, -1, {} };
}
