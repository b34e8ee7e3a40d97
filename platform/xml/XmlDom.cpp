/*
 * Lays a DOM with lasting node handles over pugixml trees. A handle shares a Slot, which names the
 * pugixml node and holds both the document's state and the tree the node lives in, so neither is
 * freed while the handle exists. DocState finds slots by the address of their pugixml object, so
 * code that carries a node into another tree must re-key them: copy, move the handles, then
 * destroy the original. Loading builds a fresh tree and swaps it in only when it is accepted. No
 * locks are taken here.
 */
#include "platform/xml/XmlDom.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/xml/TypedText.h"

#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <utility>

namespace xmldetail {

// One pugixml tree. The document's own tree is one; every node outside it
// (created, cloned, removed, or left over from a replaced tree) lives in a
// tree of its own, kept alive by the handles that reach into it.
struct Holder {
    // pugixml nodes are bare pointers into this document and die with it, which is why each slot
    // shares the Holder.
    pugi::xml_document doc;
    // The tree only carries a removed or cloned attribute on a stand-in element.
    bool attributeCarrier = false;
};

// What a handle refers to. When a node changes trees, holder, node and attr are rewritten in
// place, so all copies of a handle follow it.
struct Slot {
    // A strong reference; the state refers back only weakly, so the two form no cycle.
    std::shared_ptr<DocState> doc;
    std::shared_ptr<Holder> holder;
    pugi::xml_node node; // the node, or the element of the attribute
    pugi::xml_attribute attr; // set for an attribute node

    ~Slot();
    // The address of the attribute if there is one, so an element and its attributes have
    // different keys. It is unique only while the pugixml object lives: take the entry out before
    // freeing or replacing the object.
    void* key() const { return attr ? static_cast<void*>(attr.internal_object()) : static_cast<void*>(node.internal_object()); }
};

// The handles of one document, found by their pugixml node so that each node
// has one handle identity however it was reached.
struct DocState : std::enable_shared_from_this<DocState> {
    std::shared_ptr<Holder> main = std::make_shared<Holder>();
    std::unordered_map<void*, std::weak_ptr<Slot>> slots;
    ParseError lastError;

    // Null both for a key without an entry and for an entry whose slot is gone.
    std::shared_ptr<Slot> liveSlot(void* key) const
    {
        auto it = slots.find(key);
        return it == slots.end() ? nullptr : it->second.lock();
    }

    // The holder must be the one whose tree contains node. A null node gives a null handle, so
    // navigation can pass on first_child() or next_sibling() without a test.
    XmlNode handle(const std::shared_ptr<Holder>& holder, pugi::xml_node node, pugi::xml_attribute attr = {})
    {
        if (!node)
            return {};
        void* key = attr ? static_cast<void*>(attr.internal_object()) : static_cast<void*>(node.internal_object());
        if (auto slot = liveSlot(key))
            return XmlNode(slot);
        auto slot = std::make_shared<Slot>();
        slot->doc = shared_from_this();
        slot->holder = holder;
        slot->node = node;
        slot->attr = attr;
        // Overwrites an expired entry if one is left under this address.
        slots[key] = slot;
        return XmlNode(slot);
    }
};

Slot::~Slot()
{
    auto it = doc->slots.find(key());
    // By now this slot's own weak entry has expired. A live entry under the same key belongs to
    // another slot and must stay.
    if (it != doc->slots.end() && it->second.expired())
        doc->slots.erase(it);
}

} // namespace xmldetail

using xmldetail::DocState;
using xmldetail::Holder;
using xmldetail::Slot;

namespace {

// parse_ws_pcdata keeps text of blanks only, so indentation survives loading and saving.
// parse_doctype makes the doctype a node, which loadBuffer needs in order to see and refuse it.
// parse_declaration is left out, as documentText writes a declaration of its own.
// parse_wconv_attribute turns raw tabs and line ends in attributes into blanks, hence the
// references that appendEscaped writes.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute
    | pugi::parse_eol | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

[[noreturn]] void raise(HRESULT hr, const char* message)
{
    throw ComError(hr, message);
}

std::string utf8(std::u16string_view text)
{
    return utf16ToUtf8(text);
}

// pugixml keeps values as C strings, which would end at a U+0000 inside.
std::string valueText(std::u16string_view text)
{
    if (text.find(u'\0') != std::u16string_view::npos)
        raise(E_INVALIDARG, "A value cannot hold U+0000");
    return utf8(text);
}

std::u16string utf16(const char* text)
{
    return utf8ToUtf16(text);
}

bool isNameStart(char16_t c)
{
    // Every unit from 0x80 up passes, so Korean names and both halves of a surrogate pair are
    // accepted; only ASCII is sorted out.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
}

bool isNameChar(char16_t c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// A name that could not be read back would make the saved file unreadable.
void checkName(std::u16string_view name)
{
    if (name.empty() || !isNameStart(name.front()))
        raise(E_INVALIDARG, "Invalid XML name");
    for (char16_t c : name)
        if (!isNameChar(c))
            raise(E_INVALIDARG, "Invalid XML name");
}

// The next node in document order below root, or null past the subtree.
pugi::xml_node nextInSubtree(pugi::xml_node n, pugi::xml_node root)
{
    // Children come first, then the next sibling, then the nearest ancestor's next sibling. The
    // position is all the state there is, so n must still be in the tree when the next node is
    // asked for.
    if (n.first_child())
        return n.first_child();
    // Climbing stops at root, so root's own siblings are never visited.
    while (n != root && !n.next_sibling())
        n = n.parent();
    return n == root ? pugi::xml_node() : n.next_sibling();
}

// Moves the handles of the subtree src (in from) to the same places of its copy
// (in to, held by toHolder).
void retarget(DocState& from, pugi::xml_node src, DocState& to, const std::shared_ptr<Holder>& toHolder, pugi::xml_node copy)
{
    // Without handles there is nothing to move, and the walk is saved.
    if (from.slots.empty())
        return;
    auto move = [&](void* oldKey, pugi::xml_node node, pugi::xml_attribute attr) {
        auto slot = from.liveSlot(oldKey);
        if (!slot)
            return;
        // The slot is taken out under its old address before its fields change, as key() gives the
        // copy's address afterwards.
        from.slots.erase(oldKey);
        slot->node = node;
        slot->attr = attr;
        // This and the change of doc below can drop the last reference to the old tree and the old
        // state. The caller must hold both until it is done with them.
        slot->holder = toHolder;
        if (&from != &to)
            slot->doc = to.shared_from_this();
        to.slots[slot->key()] = slot;
    };
    // The copy has the same shape and the same order of attributes, so two walks in step stay on
    // matching places.
    for (pugi::xml_node a = src, b = copy; a; a = nextInSubtree(a, src), b = nextInSubtree(b, copy)) {
        move(a.internal_object(), b, {});
        for (pugi::xml_attribute x = a.first_attribute(), y = b.first_attribute(); x; x = x.next_attribute(), y = y.next_attribute())
            move(x.internal_object(), b, y);
    }
}

// Lets detach skip the copy when no handle reaches the subtree or its attributes.
bool hasLiveSlots(const DocState& state, pugi::xml_node root)
{
    if (state.slots.empty())
        return false;
    for (pugi::xml_node n = root; n; n = nextInSubtree(n, root)) {
        if (state.liveSlot(n.internal_object()))
            return true;
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            if (state.liveSlot(a.internal_object()))
                return true;
    }
    return false;
}

// Removes node and everything below it. pugixml frees a subtree with one call
// per level, which a deeply nested document from outside turns into a stack
// overflow; taking it apart from the leaves up keeps every call one level deep.
void destroySubtree(pugi::xml_node node)
{
    pugi::xml_node n = node;
    while (true) {
        // Goes down to the last leaf, removes it, then goes on from its parent, until node itself
        // has no children.
        while (pugi::xml_node last = n.last_child())
            n = last;
        if (n == node)
            break;
        pugi::xml_node parent = n.parent();
        parent.remove_child(n);
        n = parent;
    }
    // node must have a parent, so this cannot be used on a document.
    node.parent().remove_child(node);
}

// Takes node out of its tree; nodes that handles still reach move to a tree of their own.
void detach(DocState& state, pugi::xml_node node)
{
    // node is a copy of the caller's value on purpose: retarget rewrites the slot it may have been
    // read from, and destroySubtree below must still get the original.
    if (hasLiveSlots(state, node)) {
        auto orphan = std::make_shared<Holder>();
        pugi::xml_node copy = orphan->doc.append_copy(node);
        if (!copy)
            raise(E_OUTOFMEMORY, "Out of memory");
        retarget(state, node, state, orphan, copy);
    }
    destroySubtree(node);
}

void appendEscaped(std::string& out, const char* s, bool attribute)
{
    for (; *s; ++s) {
        // As a signed char, the bytes of UTF-8 sequences would be negative and pass for control
        // characters below.
        unsigned char c = static_cast<unsigned char>(*s);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        // Escaped everywhere, so that "]]>" cannot appear in written text.
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (attribute)
                out += "&quot;";
            else
                out += '"';
            break;
        default:
            // Line ends and tabs are kept in text; in attributes, and a carriage
            // return anywhere, they are written as references so that reading
            // does not normalise them away.
            if (c < 0x20 && (attribute || c == '\r' || (c != '\n' && c != '\t'))) {
                // A line end in an attribute becomes "&#10;", a carriage return in text "&#13;".
                out += "&#";
                out += std::to_string(c);
                out += ';';
            } else {
                out += static_cast<char>(c);
            }
        }
    }
}

void appendCdata(std::string& out, std::string_view s)
{
    out += "<![CDATA[";
    // The end mark cannot stand inside a section, so it is cut in two: "a]]>b" becomes one section
    // with "a]]" and a second with ">b". Only at + 2 characters are dropped, which leaves the ">"
    // for the next section.
    for (std::size_t at; (at = s.find("]]>")) != std::string_view::npos; s.remove_prefix(at + 2)) {
        out.append(s.substr(0, at + 2));
        out += "]]><![CDATA[";
    }
    out.append(s);
    out += "]]>";
}

void appendOpen(std::string& out, pugi::xml_node n)
{
    switch (n.type()) {
    case pugi::node_element:
        out += '<';
        out += n.name();
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            appendEscaped(out, a.value(), true);
            out += '"';
        }
        // appendClose tests the same condition; the two must agree or end tags go missing or are
        // doubled.
        out += n.first_child() ? ">" : "/>";
        break;
    case pugi::node_pcdata:
        appendEscaped(out, n.value(), false);
        break;
    case pugi::node_cdata:
        appendCdata(out, n.value());
        break;
    case pugi::node_comment:
        out += "<!--";
        out += n.value();
        out += "-->";
        break;
    case pugi::node_pi:
        out += "<?";
        out += n.name();
        if (*n.value()) {
            out += ' ';
            out += n.value();
        }
        out += "?>";
        break;
    // Other kinds write nothing.
    default:
        break;
    }
}

void appendClose(std::string& out, pugi::xml_node n)
{
    if (n.type() == pugi::node_element && n.first_child()) {
        out += "</";
        out += n.name();
        out += '>';
    }
}

// Without recursion: documents from outside may nest deeply.
void serialise(std::string& out, pugi::xml_node root)
{
    pugi::xml_node n = root;
    while (true) {
        appendOpen(out, n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbing closes each parent it reaches, root included, before the test below ends the
        // walk. A root without children is never climbed from and returns at once.
        while (n != root && !n.next_sibling()) {
            n = n.parent();
            appendClose(out, n);
        }
        if (n == root)
            return;
        n = n.next_sibling();
    }
}

bool isDeclaration(pugi::xml_node n)
{
    // A processing instruction named "xml" counts too, so the one that documentText writes stays
    // the only declaration.
    return n.type() == pugi::node_declaration || (n.type() == pugi::node_pi && std::string_view(n.name()) == "xml");
}

std::string documentText(pugi::xml_node doc)
{
    // No encoding is named, which for XML means UTF-8, the form of these bytes.
    std::string out = "<?xml version=\"1.0\"?>\n";
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (isDeclaration(n))
            continue;
        serialise(out, n);
        out += '\n';
    }
    return out;
}

// Joins text and CDATA of all levels in document order with nothing between them; comments and
// processing instructions add nothing.
std::string allText(pugi::xml_node root)
{
    std::string out;
    for (pugi::xml_node n = root; n; n = nextInSubtree(n, root))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
    return out;
}

// A node counts as inside itself.
bool isInside(pugi::xml_node node, pugi::xml_node ancestor)
{
    for (; node; node = node.parent())
        if (node == ancestor)
            return true;
    return false;
}

} // namespace

// --- XmlNode ---------------------------------------------------------------

Slot& XmlNode::slot() const
{
    // The other members reach the node through here, so using a null handle, such as a search
    // without a match, raises E_POINTER instead of crashing.
    if (!m_slot)
        raise(E_POINTER, "Invalid pointer: missing node");
    return *m_slot;
}

DOMNodeType XmlNode::nodeType() const
{
    Slot& s = slot();
    // The attribute is tested first, here and in the methods below, because the slot of an
    // attribute also has its element in node.
    if (s.attr)
        return NODE_ATTRIBUTE;
    switch (s.node.type()) {
    case pugi::node_document:
        return NODE_DOCUMENT;
    case pugi::node_element:
        return NODE_ELEMENT;
    case pugi::node_pcdata:
        return NODE_TEXT;
    case pugi::node_cdata:
        return NODE_CDATA_SECTION;
    case pugi::node_comment:
        return NODE_COMMENT;
    case pugi::node_pi:
    // A declaration has no DOM type of its own and is reported as a processing instruction.
    case pugi::node_declaration:
        return NODE_PROCESSING_INSTRUCTION;
    default:
        return NODE_INVALID;
    }
}

std::u16string XmlNode::nodeName() const
{
    Slot& s = slot();
    if (s.attr)
        return utf16(s.attr.name());
    switch (s.node.type()) {
    case pugi::node_document:
        return u"#document";
    case pugi::node_pcdata:
        return u"#text";
    case pugi::node_cdata:
        return u"#cdata-section";
    case pugi::node_comment:
        return u"#comment";
    default:
        return utf16(s.node.name());
    }
}

std::u16string XmlNode::nodeValue() const
{
    Slot& s = slot();
    if (s.attr)
        return utf16(s.attr.value());
    // Elements and documents have no value of their own; text() gathers what lies below them.
    if (s.node.type() == pugi::node_element || s.node.type() == pugi::node_document)
        return {};
    return utf16(s.node.value());
}

std::u16string XmlNode::text() const
{
    Slot& s = slot();
    if (s.attr)
        return utf16(s.attr.value());
    if (s.node.type() == pugi::node_element || s.node.type() == pugi::node_document)
        return utf16(allText(s.node).c_str());
    return utf16(s.node.value());
}

void XmlNode::setText(std::u16string_view text)
{
    Slot& s = slot();
    // Converted before anything changes, so a refused value leaves the node as it was.
    std::string value = valueText(text);
    if (s.attr) {
        s.attr.set_value(value.c_str());
        return;
    }
    switch (s.node.type()) {
    case pugi::node_document:
        raise(E_FAIL, "The text of a document cannot be set");
    case pugi::node_element:
        // Detached rather than just removed, so that children still held by handles live on in
        // trees of their own.
        while (pugi::xml_node child = s.node.first_child())
            detach(*s.doc, child);
        // Empty text leaves the element without children instead of adding an empty text node.
        if (!value.empty() && !s.node.append_child(pugi::node_pcdata).set_value(value.c_str()))
            raise(E_OUTOFMEMORY, "Out of memory");
        return;
    default:
        if (!s.node.set_value(value.c_str()))
            raise(E_OUTOFMEMORY, "Out of memory");
    }
}

std::u16string XmlNode::xml() const
{
    Slot& s = slot();
    std::string out;
    if (s.attr) {
        out += s.attr.name();
        out += "=\"";
        appendEscaped(out, s.attr.value(), true);
        out += '"';
    } else if (s.node.type() == pugi::node_document) {
        out = documentText(s.node);
    } else {
        serialise(out, s.node);
    }
    return utf8ToUtf16(out);
}

XmlNode XmlNode::parentNode() const
{
    Slot& s = slot();
    if (s.attr)
        return s.holder->attributeCarrier ? XmlNode() : s.doc->handle(s.holder, s.node);
    pugi::xml_node parent = s.node.parent();
    // Only the document's own tree has the document above it.
    if (parent.type() == pugi::node_document && s.holder != s.doc->main)
        return {};
    return s.doc->handle(s.holder, parent);
}

XmlNode XmlNode::firstChild() const
{
    Slot& s = slot();
    // Past the last node pugixml gives a null node and so this gives a null handle, which ends a
    // caller's loop.
    return s.attr ? XmlNode() : s.doc->handle(s.holder, s.node.first_child());
}

XmlNode XmlNode::nextSibling() const
{
    Slot& s = slot();
    return s.attr ? XmlNode() : s.doc->handle(s.holder, s.node.next_sibling());
}

XmlNodeList XmlNode::childNodes() const
{
    // The list is a snapshot: later insertions and removals do not change it. An attribute gives
    // an empty list.
    Slot& s = slot();
    std::vector<XmlNode> nodes;
    if (!s.attr)
        for (pugi::xml_node c = s.node.first_child(); c; c = c.next_sibling())
            nodes.push_back(s.doc->handle(s.holder, c));
    return XmlNodeList(std::move(nodes));
}

// A null reference node means the end of the children.
XmlNode XmlNode::appendChild(const XmlNode& child)
{
    return insertBefore(child, XmlNode());
}

XmlNode XmlNode::insertBefore(const XmlNode& child, const XmlNode& reference)
{
    Slot& parent = slot();
    Slot& c = child.slot();
    pugi::xml_node_type parentType = parent.node.type();
    if (parent.attr || (parentType != pugi::node_element && parentType != pugi::node_document))
        raise(E_FAIL, "This node cannot have children");
    pugi::xml_node_type type = c.node.type();
    if (c.attr || type == pugi::node_document)
        raise(E_FAIL, "This node cannot be inserted");
    if (reference) {
        Slot& r = reference.slot();
        // The reference must be in the same tree as well as below this node.
        if (r.attr || r.holder != parent.holder || r.node.parent() != parent.node)
            raise(E_INVALIDARG, "The reference node is not a child of this node");
        // Placing a node before itself changes nothing.
        if (reference == child)
            return child;
    }
    // Only within one tree can the child be this node or one of its ancestors. Moving it there
    // would cut the branch off from its root.
    if (c.holder == parent.holder && isInside(parent.node, c.node))
        raise(E_FAIL, "A node cannot be inserted below itself");
    if (parentType == pugi::node_document) {
        if (type == pugi::node_pcdata || type == pugi::node_cdata)
            raise(E_FAIL, "Text cannot stand at the top of a document");
        // The child itself is not counted, so the one top-level element can still be moved among
        // the comments around it.
        if (type == pugi::node_element)
            for (pugi::xml_node n = parent.node.first_child(); n; n = n.next_sibling())
                if (n.type() == pugi::node_element && !(c.holder == parent.holder && n == c.node))
                    raise(E_FAIL, "Only one top level element is allowed");
    }
    pugi::xml_node before = reference ? reference.slot().node : pugi::xml_node();
    // Within one tree pugixml relinks the node and its address stays, so no slot needs a new key.
    if (c.holder == parent.holder) {
        pugi::xml_node moved = before ? parent.node.insert_move_before(c.node, before) : parent.node.append_move(c.node);
        if (!moved)
            raise(E_OUTOFMEMORY, "Out of memory");
        return child;
    }
    // Another tree: copy, move the handles over, drop the original.
    std::shared_ptr<DocState> fromDoc = c.doc;
    // retarget changes the doc and holder of c, which may have been the last references to the
    // source. These two copies keep its map and its tree alive until destroySubtree has run.
    std::shared_ptr<Holder> fromHolder = c.holder;
    pugi::xml_node src = c.node;
    pugi::xml_node copy = before ? parent.node.insert_copy_before(src, before) : parent.node.append_copy(src);
    if (!copy)
        raise(E_OUTOFMEMORY, "Out of memory");
    retarget(*fromDoc, src, *parent.doc, parent.holder, copy);
    // Comes after retarget, when no handle points into the original any more.
    destroySubtree(src);
    return child;
}

XmlNode XmlNode::removeChild(const XmlNode& child)
{
    Slot& parent = slot();
    Slot& c = child.slot();
    if (parent.attr || c.attr || c.holder != parent.holder || c.node.parent() != parent.node)
        raise(E_INVALIDARG, "The node is not a child of this node");
    // The child has a live handle, namely the argument, so detach always copies it here.
    // Afterwards the same handle refers to the copy, and can be inserted again.
    detach(*c.doc, c.node);
    return child;
}

XmlNode XmlNode::replaceChild(const XmlNode& newChild, const XmlNode& oldChild)
{
    Slot& parent = slot();
    Slot& old = oldChild.slot();
    Slot& fresh = newChild.slot();
    if (parent.attr || old.attr || old.holder != parent.holder || old.node.parent() != parent.node)
        raise(E_INVALIDARG, "The node is not a child of this node");
    // Replacing a node by itself must not remove it.
    if (newChild == oldChild)
        return oldChild;
    if (parent.node.type() != pugi::node_document) {
        // Insertion goes first: if it raises, the old child is still in its place.
        insertBefore(newChild, oldChild);
        removeChild(oldChild);
        return oldChild;
    }
    // The document's one element leaves first so that it can be replaced by
    // another; what cannot stand at the top is refused before anything changes.
    pugi::xml_node_type type = fresh.node.type();
    if (fresh.attr || type == pugi::node_document || type == pugi::node_pcdata || type == pugi::node_cdata)
        raise(E_FAIL, "This node cannot stand at the top of a document");
    // Asked for before the removal, because afterwards oldChild stands alone in a tree of its own
    // and has no siblings.
    XmlNode after = oldChild.nextSibling();
    // If newChild already follows oldChild, the place is named by the sibling behind it, so the
    // reference is not the node being moved.
    if (after == newChild)
        after = newChild.nextSibling();
    removeChild(oldChild);
    insertBefore(newChild, after);
    return oldChild;
}

XmlNode XmlNode::cloneNode(bool deep) const
{
    Slot& s = slot();
    auto orphan = std::make_shared<Holder>();
    if (s.attr) {
        // pugixml has attributes only on elements, so the copy gets a nameless element to sit on,
        // and the flag makes parentNode hide it.
        orphan->attributeCarrier = true;
        pugi::xml_node carrier = orphan->doc.append_child(pugi::node_element);
        pugi::xml_attribute a = carrier.append_copy(s.attr);
        if (!a)
            raise(E_OUTOFMEMORY, "Out of memory");
        return s.doc->handle(orphan, carrier, a);
    }
    if (s.node.type() == pugi::node_document)
        raise(E_NOTIMPL, "A document cannot be cloned");
    pugi::xml_node copy;
    // For anything but an element deep makes no difference, as there are no children to leave out.
    if (deep || s.node.type() != pugi::node_element) {
        copy = orphan->doc.append_copy(s.node);
    } else {
        // A shallow copy of an element is its name and its attributes. If one attribute fails,
        // copy becomes null, which ends the loop and leads to the check below.
        copy = orphan->doc.append_child(s.node.name());
        for (pugi::xml_attribute a = s.node.first_attribute(); copy && a; a = a.next_attribute())
            if (!copy.append_copy(a))
                copy = {};
    }
    if (!copy)
        raise(E_OUTOFMEMORY, "Out of memory");
    // The clone belongs to the same document but is outside its tree until it is inserted.
    return s.doc->handle(orphan, copy);
}

// The attribute methods pass through here, so calling them on text, a comment, a document or an
// attribute raises E_POINTER.
static pugi::xml_node elementOf(Slot& s)
{
    if (s.attr || s.node.type() != pugi::node_element)
        raise(E_POINTER, "Invalid pointer: not an element");
    return s.node;
}

std::optional<std::u16string> XmlNode::getAttribute(std::u16string_view name) const
{
    pugi::xml_attribute a = elementOf(slot()).attribute(utf8(name).c_str());
    // A missing attribute gives nullopt; one that is present but empty gives an empty string.
    if (!a)
        return std::nullopt;
    return utf16(a.value());
}

std::u16string XmlNode::requireAttribute(std::u16string_view name) const
{
    auto value = getAttribute(name);
    if (!value)
        raise(E_POINTER, "Invalid pointer: missing attribute");
    return *value;
}

void XmlNode::setAttribute(std::u16string_view name, std::u16string_view value)
{
    pugi::xml_node element = elementOf(slot());
    // Name and value are both checked before the element is touched, so a refused value does not
    // leave a new empty attribute behind.
    checkName(name);
    std::string key = utf8(name);
    std::string text = valueText(value);
    pugi::xml_attribute a = element.attribute(key.c_str());
    // An existing attribute is changed in place, so handles to it stay valid and see the new
    // value.
    if (!a)
        a = element.append_attribute(key.c_str());
    if (!a || !a.set_value(text.c_str()))
        raise(E_OUTOFMEMORY, "Out of memory");
}

void XmlNode::setAttribute(std::u16string_view name, int value)
{
    // The explicit string_view selects the text overload; the temporary string lives until the
    // call returns.
    setAttribute(name, std::u16string_view(formatInteger(value)));
}

void XmlNode::setAttribute(std::u16string_view name, unsigned value)
{
    // Widened to long long on the way, so 4294967295 is not written as -1.
    setAttribute(name, std::u16string_view(formatInteger(value)));
}

void XmlNode::setAttribute(std::u16string_view name, float value)
{
    setAttribute(name, std::u16string_view(formatFloat(value)));
}

// Has a name of its own because a bool given to setAttribute would pick the int overload and be
// written as "1" or "0".
void XmlNode::setBooleanAttribute(std::u16string_view name, bool value)
{
    setAttribute(name, std::u16string_view(formatBoolean(value)));
}

void XmlNode::removeAttribute(std::u16string_view name)
{
    Slot& s = slot();
    pugi::xml_node element = elementOf(s);
    pugi::xml_attribute a = element.attribute(utf8(name).c_str());
    // Removing an attribute that is not there is no error.
    if (!a)
        return;
    // The same steps as retarget, for one attribute: copy it to a carrier, take out the old key,
    // rewrite the slot, enter the new key. All this must happen before remove_attribute frees the
    // original.
    if (auto held = s.doc->liveSlot(a.internal_object())) {
        auto orphan = std::make_shared<Holder>();
        orphan->attributeCarrier = true;
        pugi::xml_node carrier = orphan->doc.append_child(pugi::node_element);
        pugi::xml_attribute copy = carrier.append_copy(a);
        if (!copy)
            raise(E_OUTOFMEMORY, "Out of memory");
        s.doc->slots.erase(a.internal_object());
        held->holder = orphan;
        held->node = carrier;
        held->attr = copy;
        s.doc->slots[held->key()] = held;
    }
    element.remove_attribute(a);
}

static pugi::xpath_node_set evaluate(Slot& s, std::u16string_view xpath)
{
    try {
        // Both a malformed expression and one that gives no node set, such as "count(a)", make
        // pugixml throw, and reach the caller as E_FAIL.
        pugi::xpath_query query(utf8(xpath).c_str());
        // An attribute needs its element beside it, since pugixml attributes do not know their
        // parent.
        pugi::xpath_node context = s.attr ? pugi::xpath_node(s.attr, s.node) : pugi::xpath_node(s.node);
        pugi::xpath_node_set set = query.evaluate_node_set(context);
        // pugixml does not promise an order for the result; sorting gives document order, on which
        // selectNodes and selectSingleNode rely.
        set.sort();
        return set;
    } catch (const pugi::xpath_exception& e) {
        throw ComError(E_FAIL, std::string("XPath: ") + e.what());
    }
}

XmlNodeList XmlNode::selectNodes(std::u16string_view xpath) const
{
    Slot& s = slot();
    pugi::xpath_node_set set = evaluate(s, xpath);
    std::vector<XmlNode> nodes;
    nodes.reserve(set.size());
    // For an attribute n.node() is null and n.parent() is its element, so the two kinds need
    // different calls.
    for (const pugi::xpath_node& n : set)
        nodes.push_back(n.attribute() ? s.doc->handle(s.holder, n.parent(), n.attribute()) : s.doc->handle(s.holder, n.node()));
    return XmlNodeList(std::move(nodes));
}

XmlNode XmlNode::selectSingleNode(std::u16string_view xpath) const
{
    Slot& s = slot();
    pugi::xpath_node_set set = evaluate(s, xpath);
    // No match is not an error here; using the null handle is.
    if (set.empty())
        return {};
    pugi::xpath_node n = set.first();
    return n.attribute() ? s.doc->handle(s.holder, n.parent(), n.attribute()) : s.doc->handle(s.holder, n.node());
}

XmlNode XmlNodeList::item(int index) const
{
    // An index out of range, negative ones included, gives a null handle.
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size())
        return {};
    return m_nodes[static_cast<std::size_t>(index)];
}

// --- XmlDocument -----------------------------------------------------------

XmlDocument::XmlDocument()
{
    // The state must be owned by a shared_ptr before handle is called, as that uses
    // shared_from_this. The document is itself a handle, to the root of the main tree, and its
    // slot keeps the state alive.
    auto state = std::make_shared<DocState>();
    m_slot = state->handle(state->main, state->main->doc).m_slot;
}

DocState& XmlDocument::state() const
{
    return *slot().doc;
}

const ParseError& XmlDocument::parseError() const
{
    return state().lastError;
}

bool XmlDocument::load(std::string_view path)
{
    FileBytes file = readWholeFile(path, kMaxFileBytes);
    // A file that cannot be read leaves the current tree as it is; only parseError changes.
    if (!file.ok())
        return refuseLoad(file.error == FileError::TooLarge ? u"The file is too large." : u"The file cannot be read.");
    return loadBuffer(file.bytes.data(), file.bytes.size(), false);
}

bool XmlDocument::loadBytes(const void* data, std::size_t size)
{
    if (size > kMaxFileBytes)
        return refuseLoad(u"The file is too large.");
    return loadBuffer(data, size, false);
}

bool XmlDocument::refuseLoad(std::u16string_view reason)
{
    ParseError& e = state().lastError;
    e.errorCode = E_FAIL;
    // No place in the text is to blame, so there is no position.
    e.filepos = -1;
    e.reason = reason;
    return false;
}

bool XmlDocument::loadXML(std::u16string_view text)
{
    std::string bytes = utf8(text);
    // The bytes have just been made UTF-8, so detection is switched off: an encoding named in the
    // text's own declaration no longer applies.
    return loadBuffer(bytes.data(), bytes.size(), true);
}

bool XmlDocument::loadBuffer(const void* data, std::size_t size, bool utf8Only)
{
    DocState& st = state();
    // Parsed into a tree of its own, so a refused text leaves the current one untouched.
    auto fresh = std::make_shared<Holder>();
    pugi::xml_parse_result result
        = fresh->doc.load_buffer(data, size, kParseOptions, utf8Only ? pugi::encoding_utf8 : pugi::encoding_auto);
    const char* refusal = nullptr;
    // The byte offset where parsing failed, or -1 when the text parsed but is refused below for
    // its content.
    long long offset = result ? -1 : static_cast<long long>(result.offset);
    if (!result) {
        refusal = result.description();
    } else {
        int elements = 0;
        // pugixml accepts more at the top level than a document may hold, so the nodes there are
        // checked one by one up to the first refusal. A text without any element has already
        // failed in the parser.
        for (pugi::xml_node n = fresh->doc.first_child(); n && !refusal; n = n.next_sibling()) {
            if (n.type() == pugi::node_doctype)
                refusal = "DTD is prohibited.";
            else if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                refusal = "Invalid at the top level of the document.";
            else if (n.type() == pugi::node_element && ++elements > 1)
                refusal = "Only one top level element is allowed.";
        }
    }
    if (refusal) {
        st.lastError.errorCode = E_FAIL;
        st.lastError.reason = utf16(refusal);
        st.lastError.filepos = offset;
        return false;
    }
    // The old tree stays alive for handles that still reach into it.
    std::shared_ptr<Holder> old = std::exchange(st.main, fresh);
    // Only the document's own handle moves to the new tree. Handles to nodes keep the old one,
    // whose top nodes then have no parent, as its holder is no longer main.
    auto docSlot = st.liveSlot(old->doc.internal_object());
    if (docSlot) {
        // The slot is entered under the new root's address, as in retarget; otherwise the next
        // lookup of the document would make a second slot for it.
        st.slots.erase(old->doc.internal_object());
        docSlot->holder = fresh;
        docSlot->node = fresh->doc;
        st.slots[docSlot->key()] = docSlot;
    }
    // An earlier failure must not show after a load that succeeded.
    st.lastError = ParseError();
    return true;
}

void XmlDocument::save(std::string_view path) const
{
    // The whole text is built in memory first, so the file is written in one call.
    std::string text = documentText(state().main->doc);
    if (!writeFileAtomicallyUtf8(systemPath(path), text))
        raise(E_FAIL, "The file cannot be written");
}

XmlNode XmlDocument::documentElement() const
{
    DocState& st = state();
    // Comments and processing instructions may stand before the element. Without one, as in a new
    // document, the result is a null handle.
    for (pugi::xml_node n = st.main->doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return st.handle(st.main, n);
    return {};
}

XmlNode XmlDocument::createElement(std::u16string_view name) const
{
    checkName(name);
    // The new node starts in a tree of its own, so save does not write it until insertBefore has
    // copied it into the main tree and moved this handle along.
    auto orphan = std::make_shared<Holder>();
    pugi::xml_node n = orphan->doc.append_child(utf8(name).c_str());
    if (!n)
        raise(E_OUTOFMEMORY, "Out of memory");
    return state().handle(orphan, n);
}

XmlNode XmlDocument::createTextNode(std::u16string_view text) const
{
    // Checked first, so a text with U+0000 raises before anything is made.
    std::string value = valueText(text);
    auto orphan = std::make_shared<Holder>();
    pugi::xml_node n = orphan->doc.append_child(pugi::node_pcdata);
    if (!n || !n.set_value(value.c_str()))
        raise(E_OUTOFMEMORY, "Out of memory");
    return state().handle(orphan, n);
}

XmlNode XmlDocument::createProcessingInstruction(std::u16string_view target, std::u16string_view data) const
{
    // The target follows the rules for element names. "xml" passes, but documentText leaves such a
    // node out at the top level.
    checkName(target);
    std::string value = valueText(data);
    auto orphan = std::make_shared<Holder>();
    pugi::xml_node n = orphan->doc.append_child(pugi::node_pi);
    if (!n || !n.set_name(utf8(target).c_str()) || !n.set_value(value.c_str()))
        raise(E_OUTOFMEMORY, "Out of memory");
    return state().handle(orphan, n);
}
