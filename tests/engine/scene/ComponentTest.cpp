/*
 * Pins down how Composite and Leaf handle child lists: order, returned positions, and who deletes
 * a child. Probes write their names to a shared log as they die, so a test can read from it which
 * children were deleted and in what order. The fixture owns the probes it makes until release()
 * hands one over, which has to happen before a call with Disposal::destroy may delete it. Lists
 * are compared as strings of probe names, and a visitor covers accept() at the end.
 */
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A leaf that records its name in a shared log when it is destroyed.
class Probe : public Leaf {
public:
    Probe(std::string name, std::vector<std::string>* destroyed)
        : m_name(std::move(name))
        , m_destroyed(destroyed)
    {
    }
    ~Probe() override { m_destroyed->push_back(m_name); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    // Not owned; the log has to outlive the probe, whose destructor writes to it.
    std::vector<std::string>* m_destroyed;
};

// Joins the children's names in list order, with "-" for a null child: b, d, null, e gives "bd-e".
// Every non-null child must be a Probe, because the cast is unchecked.
std::string order(Component& c)
{
    std::string out;
    for (ChildIterator it = c.begin(); it != c.end(); ++it)
        out += *it ? static_cast<Probe*>(*it)->name() : std::string("-");
    return out;
}

class CountingVisitor : public Visitor {
public:
    void visitComponent(Component* c) override { seen.push_back(c); }
    void visitGlyph(QV_Glyph*) override { ++others; }
    void visitParagraph(QV_Paragraph*) override { ++others; }
    std::vector<Component*> seen;
    int others = 0;
};

// Owns its children the way the system's owning classes do: deletes them
// itself, once, before the list goes away.
class Owner : public Composite {
public:
    // Composite's own destructor leaves children alive, so the deletion has to be done here, while
    // the base and its list still exist.
    ~Owner() override { removeAllChildren(Disposal::destroy); }
};

class CompositeTest : public testing::Test {
protected:
    // The returned pointer is borrowed: the fixture deletes the probe at its end unless release()
    // was called for it.
    Probe* make(const char* name)
    {
        m_made.push_back(std::make_unique<Probe>(name, &destroyed));
        return m_made.back().get();
    }
    // Hands a probe over to code that deletes it.
    Probe* release(Probe* p)
    {
        // The emptied slot stays in m_made as null. A probe that is not found, for instance one
        // released earlier, is returned unchanged.
        for (auto& owned : m_made)
            if (owned.get() == p)
                return static_cast<Probe*>(owned.release());
        return p;
    }
    // Must stay declared before m_made: members are destroyed in reverse order, and probes still
    // held there write to this log as they go.
    std::vector<std::string> destroyed;

private:
    std::vector<std::unique_ptr<Probe>> m_made;
};

} // namespace

TEST_F(CompositeTest, NewCompositeIsEmpty)
{
    Composite c;
    Probe* a = make("a");
    EXPECT_EQ(c.childCount(), 0);
    EXPECT_TRUE(c.begin() == c.end());
    // A child that is not in the list is reported as the end position.
    EXPECT_TRUE(c.findChild(a) == c.end());
    EXPECT_TRUE(c.isComposite());
    const Composite& constC = c;
    EXPECT_TRUE(constC.begin() == constC.end());
}

TEST_F(CompositeTest, AddingAndInsertingKeepTheOrder)
{
    Composite c;
    Probe *a = make("a"), *b = make("b"), *cc = make("c"), *d = make("d");
    EXPECT_TRUE(c.addChild(a));
    EXPECT_TRUE(c.addChild(b));
    EXPECT_TRUE(c.addChildFront(cc));
    EXPECT_EQ(order(c), "cab");
    // The new child goes in front of the given position, and its own position is returned: d
    // before a turns "cab" into "cdab".
    ChildIterator at = c.insertChild(c.findChild(a), d);
    EXPECT_EQ(*at, d);
    EXPECT_EQ(order(c), "cdab");
    EXPECT_EQ(c.childCount(), 4);
    // The same pointer may stand twice; findChild gives the first.
    c.addChild(d);
    EXPECT_EQ(order(c), "cdabd");
    EXPECT_TRUE(c.findChild(d) == std::next(c.begin()));
}

TEST_F(CompositeTest, InsertChildrenCopiesARangeOfAnotherOrTheSameList)
{
    Composite src, dst;
    Probe *a = make("a"), *b = make("b"), *x = make("x"), *y = make("y");
    src.addChild(a);
    src.addChild(b);
    dst.addChild(x);
    dst.addChild(y);
    // Only pointers are copied, so a and b now stand in both lists. Neither list deletes them; the
    // fixture does.
    dst.insertChildren(dst.findChild(y), src.begin(), src.end());
    EXPECT_EQ(order(dst), "xaby");
    EXPECT_EQ(order(src), "ab");
    // The source range lies in the list being changed. "aby" is taken from "xaby" and put in
    // front, giving 3 + 4 = 7 children.
    dst.insertChildren(dst.begin(), dst.findChild(a), dst.end());
    EXPECT_EQ(order(dst), "abyxaby");
    EXPECT_EQ(dst.childCount(), 7);
}

TEST_F(CompositeTest, ErasingDeletesOnlyWhenAsked)
{
    Composite c;
    Probe *a = make("a"), *b = make("b"), *d = make("d");
    c.addChild(a);
    c.addChild(b);
    c.addChild(d);
    // With keep the child is just unlinked, so a can be added again below. The position after the
    // erased child comes back.
    ChildIterator next = c.eraseChild(c.findChild(a), Disposal::keep);
    EXPECT_EQ(*next, b);
    EXPECT_TRUE(destroyed.empty());
    c.addChildFront(a);
    // Released first, otherwise the fixture would delete a for a second time.
    next = c.eraseChild(c.findChild(release(a)), Disposal::destroy);
    EXPECT_EQ(*next, b);
    EXPECT_EQ(destroyed, std::vector<std::string>({ "a" }));

    // A range: deleted in list order, then unlinked; the end of the range is returned.
    release(b);
    release(d);
    // A null child is legal. It takes a place in the list, but destroying it adds nothing to the
    // log.
    c.addChild(nullptr);
    Probe* e = make("e");
    c.addChild(e);
    EXPECT_EQ(order(c), "bd-e");
    ChildIterator last = c.findChild(e);
    // The end of the range is not erased, so e survives and the iterator to it still compares
    // equal to the result.
    EXPECT_TRUE(c.eraseChildren(c.begin(), last, Disposal::destroy) == last);
    EXPECT_EQ(destroyed, std::vector<std::string>({ "a", "b", "d" }));
    EXPECT_EQ(order(c), "e");
}

TEST_F(CompositeTest, RemovingAllAndDestroyingTheCompositeLeaveChildrenAlive)
{
    std::vector<Probe*> three = { make("a"), make("b"), make("c") };
    {
        Composite c;
        for (Probe* p : three)
            c.addChild(p);
        c.removeAllChildren(Disposal::keep);
        EXPECT_EQ(c.childCount(), 0);
        EXPECT_TRUE(c.begin() == c.end());
        // Filled again so that the composite's destructor runs with children in its list.
        for (Probe* p : three)
            c.addChild(p);
    }
    EXPECT_TRUE(destroyed.empty());
    {
        Owner owner;
        for (Probe* p : three)
            owner.addChild(release(p));
        // The null at the end must not disturb the owner's deletion of the three others.
        owner.addChild(nullptr);
    }
    EXPECT_EQ(destroyed, std::vector<std::string>({ "a", "b", "c" }));
}

TEST_F(CompositeTest, AssignAndReplaceOverwriteInPlace)
{
    Composite c, src;
    Probe *a = make("a"), *b = make("b"), *cc = make("c");
    c.addChild(a);
    c.addChild(b);
    c.addChild(cc);
    for (const char* n : { "p", "q", "r", "s", "t" })
        src.addChild(make(n));
    // Overwriting stops when the target list ends: five sources meet three places, so s and t are
    // dropped and the call still reports success.
    EXPECT_TRUE(c.assignChildren(c.begin(), src.begin(), src.end(), Disposal::keep));
    EXPECT_EQ(order(c), "pqr");
    EXPECT_EQ(c.childCount(), 3);
    // An empty source range overwrites nothing, so destroy has nothing to delete, and the result
    // is still true.
    EXPECT_TRUE(c.assignChildren(c.begin(), src.begin(), src.begin(), Disposal::destroy));
    EXPECT_EQ(order(c), "pqr");

    // From the middle with deletion: the overwritten children are deleted, the list does not grow.
    Composite owned;
    owned.addChild(release(a));
    owned.addChild(release(b));
    owned.addChild(release(cc));
    // Starting at b leaves two places, which take p and q. The b and c that stood there are
    // deleted, while a, before the start, is untouched.
    EXPECT_TRUE(owned.assignChildren(owned.findChild(b), src.begin(), src.end(), Disposal::destroy));
    EXPECT_EQ(order(owned), "apq");
    EXPECT_EQ(destroyed, std::vector<std::string>({ "b", "c" }));

    Probe* z = make("z");
    EXPECT_TRUE(owned.replaceChild(owned.begin(), z, Disposal::destroy));
    EXPECT_EQ(order(owned), "zpq");
    EXPECT_EQ(destroyed, std::vector<std::string>({ "b", "c", "a" }));
    Probe* w = make("w");
    // With keep the replaced z lives on in the fixture, so the log stays at three names.
    EXPECT_TRUE(owned.replaceChild(owned.begin(), w, Disposal::keep));
    EXPECT_EQ(order(owned), "wpq");
    EXPECT_EQ(destroyed.size(), 3u);
}

TEST_F(CompositeTest, LeavesRefuseChildrenQuietly)
{
    Probe leaf("leaf", &destroyed);
    Probe* a = make("a");
    EXPECT_FALSE(leaf.isComposite());
    EXPECT_EQ(leaf.childCount(), 0);
    EXPECT_TRUE(leaf.begin() == leaf.end());
    EXPECT_FALSE(leaf.addChild(a));
    EXPECT_FALSE(leaf.addChildFront(a));
    // A refused insertion answers with the end position, as there is no new child to point at.
    EXPECT_TRUE(leaf.insertChild(leaf.begin(), a) == leaf.end());
    EXPECT_TRUE(leaf.findChild(a) == leaf.end());
    EXPECT_TRUE(leaf.eraseChild(leaf.begin(), Disposal::destroy) == leaf.end());
    EXPECT_TRUE(leaf.eraseChildren(leaf.begin(), leaf.end(), Disposal::destroy) == leaf.end());
    Composite src;
    src.addChild(a);
    leaf.insertChildren(leaf.begin(), src.begin(), src.end());
    // False marks the refusal; a composite given an empty source range returns true instead.
    // Although destroy is asked for, a must survive this and the calls around it.
    EXPECT_FALSE(leaf.assignChildren(leaf.begin(), src.begin(), src.end(), Disposal::destroy));
    EXPECT_FALSE(leaf.replaceChild(leaf.begin(), a, Disposal::destroy));
    leaf.removeAllChildren(Disposal::destroy);
    EXPECT_EQ(leaf.childCount(), 0);
    EXPECT_TRUE(destroyed.empty());
    int visited = 0;
    for (Component* child : leaf) {
        (void)child;
        ++visited;
    }
    EXPECT_EQ(visited, 0);
    // Every leaf shares the one empty position.
    Probe other("other", &destroyed);
    EXPECT_TRUE(leaf.begin() == other.end());
}

TEST_F(CompositeTest, AcceptVisitsTheNodeOnlyAndTheDefaultsAreEmpty)
{
    Composite c;
    c.addChild(make("a"));
    CountingVisitor v;
    c.accept(v);
    // Only the composite itself was seen; its child a was not visited, so walking down a tree is
    // left to the visitor.
    EXPECT_EQ(v.seen, std::vector<Component*>({ &c }));
    Probe leaf("leaf", &destroyed);
    leaf.accept(v);
    EXPECT_EQ(v.seen.size(), 2u);
    EXPECT_EQ(v.others, 0);
    EXPECT_EQ(c.getWidth(), 0);
    EXPECT_EQ(c.getHeight(), 0);
    EXPECT_EQ(leaf.getWidth(), 0);
    // The empty default must not touch its null first argument; getting past this call is the
    // whole check.
    c.draw(nullptr, 1, 2);
}
