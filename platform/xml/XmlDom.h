#pragma once

// The XML DOM that every document of the system goes through: documents,
// nodes and node lists with XPath 1.0 selection. Text is UTF-16; files are
// UTF-8. A failing call, and a null handle where a node is needed, raise
// ComError (E_POINTER for the missing node).
//
// XmlNode and XmlDocument are handles with reference semantics: a handle keeps
// its node and its document alive, a node keeps its identity when it moves
// (also out of the tree and into another document), and two handles to one
// node compare equal. Handles are safe to copy, compare and test when null.
// A document and its nodes are used by one thread at a time.

#include "platform/base/WinTypes.h"
#include "platform/xml/ComError.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
};

namespace xmldetail {
struct Slot;
struct DocState;
}

class XmlNodeList;

class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const { return m_slot != nullptr; }
    bool isNull() const { return m_slot == nullptr; }
    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.m_slot == b.m_slot; }

    DOMNodeType nodeType() const;
    // Element and attribute name, the target of a processing instruction,
    // "#text", "#cdata-section", "#comment" or "#document".
    std::u16string nodeName() const;
    // The text of a text, CDATA, comment or attribute node, the data of a
    // processing instruction; empty for elements and documents.
    std::u16string nodeValue() const;
    // All text below an element or document, exactly as it stands; the value of any other node.
    std::u16string text() const;
    // An element's children are replaced by one text node (none for empty text).
    void setText(std::u16string_view text);
    // The node serialised alone, without a declaration (a document: as save writes it).
    std::u16string xml() const;

    XmlNode parentNode() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    XmlNodeList childNodes() const;

    // Tree edits move the child from wherever it stands; they return the child.
    XmlNode appendChild(const XmlNode& child);
    // A null reference appends.
    XmlNode insertBefore(const XmlNode& child, const XmlNode& reference);
    XmlNode removeChild(const XmlNode& child);
    // Returns the old child, now out of the tree.
    XmlNode replaceChild(const XmlNode& newChild, const XmlNode& oldChild);
    // A copy outside the tree; shallow copies keep an element's attributes.
    XmlNode cloneNode(bool deep) const;

    // Element attributes. An absent attribute is no value, distinct from an empty one.
    std::optional<std::u16string> getAttribute(std::u16string_view name) const;
    // The attribute's value; an absent attribute is a missing node (E_POINTER).
    std::u16string requireAttribute(std::u16string_view name) const;
    void setAttribute(std::u16string_view name, std::u16string_view value);
    void setAttribute(std::u16string_view name, const char16_t* value) { setAttribute(name, std::u16string_view(value)); }
    // Typed values in the forms of TypedText.h.
    void setAttribute(std::u16string_view name, int value);
    void setAttribute(std::u16string_view name, unsigned value);
    void setAttribute(std::u16string_view name, float value);
    template<std::same_as<bool> B>
    void setAttribute(std::u16string_view name, B value) { setBooleanAttribute(name, value); }
    // Removing an absent attribute is no error.
    void removeAttribute(std::u16string_view name);

    // XPath 1.0 relative to this node; results in document order.
    XmlNodeList selectNodes(std::u16string_view xpath) const;
    // The first match in document order, or a null handle.
    XmlNode selectSingleNode(std::u16string_view xpath) const;

protected:
    explicit XmlNode(std::shared_ptr<xmldetail::Slot> slot)
        : m_slot(std::move(slot))
    {
    }
    xmldetail::Slot& slot() const;
    void setBooleanAttribute(std::u16string_view name, bool value);

    std::shared_ptr<xmldetail::Slot> m_slot;

    friend struct xmldetail::DocState;
    friend class XmlDocument;
};

// A snapshot of nodes; item answers a null handle out of range.
class XmlNodeList {
public:
    XmlNodeList() = default;
    explicit XmlNodeList(std::vector<XmlNode> nodes)
        : m_nodes(std::move(nodes))
    {
    }
    int length() const { return static_cast<int>(m_nodes.size()); }
    XmlNode item(int index) const;
    std::vector<XmlNode>::const_iterator begin() const { return m_nodes.begin(); }
    std::vector<XmlNode>::const_iterator end() const { return m_nodes.end(); }

private:
    std::vector<XmlNode> m_nodes;
};

struct ParseError {
    HRESULT errorCode = S_OK;
    std::u16string reason;
    // Byte offset into the text where parsing stopped, -1 when there is none.
    long long filepos = -1;
};

// A document: loads synchronously and keeps white space. It refuses a DTD
// and expands no entity beyond the five predefined ones and character
// references. Copies of the handle share one document.
class XmlDocument : public XmlNode {
public:
    // Files larger than this are refused by load.
    static constexpr std::size_t kMaxFileBytes = std::size_t { 64 } << 20;

    XmlDocument();

    // Replaces the tree by the file's (a CP949 path); false with parseError
    // set when the file cannot be read or parsed, and the tree stays as it was.
    bool load(std::string_view path);
    bool loadXML(std::u16string_view text);
    // The same for a file's bytes held in memory (UTF-8, or UTF-16 or -32
    // with a byte-order mark).
    bool loadBytes(const void* data, std::size_t size);
    // Writes UTF-8, the declaration <?xml version="1.0"?> first. Raises on failure.
    void save(std::string_view path) const;
    const ParseError& parseError() const;

    XmlNode documentElement() const;
    XmlNode createElement(std::u16string_view name) const;
    XmlNode createTextNode(std::u16string_view text) const;
    XmlNode createProcessingInstruction(std::u16string_view target, std::u16string_view data) const;

private:
    bool loadBuffer(const void* data, std::size_t size, bool utf8Only);
    // Records a load that never reached the parser; false.
    bool refuseLoad(std::u16string_view reason);
    xmldetail::DocState& state() const;
};
