#pragma once

// A member-function callback: an object and one of its members taking an
// int. Handlers are made on the heap and passed by pointer; whoever keeps
// one keeps a clone and deletes the one it was given. invoke runs on
// whichever thread calls it; the object must outlive the handler.

class PJ_MemFuncHandlerBase {
public:
    virtual ~PJ_MemFuncHandlerBase() = default;
    virtual PJ_MemFuncHandlerBase* clone() const = 0;
    virtual void invoke(int value) = 0;
};

template<typename T, typename M>
class PJ_MemFuncHandler : public PJ_MemFuncHandlerBase {
public:
    PJ_MemFuncHandler(T object, M member)
        : m_object(object)
        , m_member(member)
    {
    }
    PJ_MemFuncHandlerBase* clone() const override { return new PJ_MemFuncHandler(*this); }
    void invoke(int value) override { (m_object->*m_member)(value); }

private:
    T m_object;
    M m_member;
};
