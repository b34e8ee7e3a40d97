/*
 * Reads an XML file into a ListedForm that stands in for a page's HTML form. loadFormFile checks
 * the root, copies its action and target, and has elementOf turn each child element into an entry,
 * in document order. A failed load, a wrong root and a ComError all end as null with a reason in
 * error.
 */
#include "host/FormFile.h"

#include "editor/ListedForm.h"
#include "platform/xml/ComError.h"
#include "platform/xml/XmlDom.h"

#include <charconv>
#include <vector>

namespace {

// Changes ASCII letters only, which gives tag names the upper case that the TEXTAREA comparison in
// elementOf relies on.
std::u16string upper(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - 0x20);
    return text;
}

HtmlFormElement elementOf(const XmlNode& node)
{
    HtmlFormElement e;
    e.tag = upper(node.nodeName());
    e.type = node.getAttribute(u"type").value_or(u"text");
    e.name = node.getAttribute(u"name").value_or(u"");
    // A textarea carries its value as content, the other elements in an attribute.
    e.value = e.tag == u"TEXTAREA" ? node.text() : node.getAttribute(u"value").value_or(u"");
    e.checked = node.getAttribute(u"checked").value_or(u"") == u"true";
    const std::u16string index = node.getAttribute(u"selectedIndex").value_or(u"-1");
    const std::string narrow(index.begin(), index.end());
    // Stays -1, meaning no selection, when the attribute is missing or does not begin with a
    // number, since from_chars leaves its output alone on failure.
    long selected = -1;
    std::from_chars(narrow.data(), narrow.data() + narrow.size(), selected);
    e.selectedIndex = selected;
    e.classId = node.getAttribute(u"classid").value_or(u"");
    return e;
}

} // namespace

ComPtr<IHTMLFormElement> loadFormFile(const std::string& cp949Path, std::string& error)
{
    try {
        XmlDocument document;
        if (!document.load(cp949Path)) {
            error = "cannot read the form file " + cp949Path;
            return {};
        }
        const XmlNode root = document.documentElement();
        if (!root || root.nodeName() != u"form") {
            error = "the form file has no <form>";
            return {};
        }
        auto form = makeComObject<ListedForm>();
        form->action = root.getAttribute(u"action").value_or(u"");
        form->target = root.getAttribute(u"target").value_or(u"");
        // Names starting with '#' belong to nodes such as #text and #comment, so the white space
        // between elements adds no entries.
        for (XmlNode child = root.firstChild(); child; child = child.nextSibling())
            if (child.nodeName().empty() || child.nodeName()[0] != u'#')
                form->elements.push_back(elementOf(child));
        return ComPtr<IHTMLFormElement>(form.get());
    } catch (const ComError&) {
        error = "the form file does not read";
        return {};
    }
}
