#include "plugins/effect/EffectParams.h"

#include <cctype>
#include <strings.h>

namespace {

// The top 16 bits of a state that readParams made; the three numbers follow
// 16 bits each below them.
constexpr EffectState kTag = 0x5646ull << 48;
constexpr EffectState kTagMask = 0xFFFFull << 48;

// The largest key that is looked up; a longer word matches no key.
constexpr std::size_t kMaxKey = 31;
// Digits beyond this value change nothing (every range lies below it).
constexpr long kValueCap = 1L << 20;

bool isSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';';
}

bool isKeyChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A reader over the bounded text.
struct Cursor {
    const char* text;
    std::size_t at;
    char peek() const { return at < kMaxParamText ? text[at] : '\0'; }
    void skipToken()
    {
        while (peek() != '\0' && !isSeparator(peek()))
            ++at;
    }
};

// Reads "key=value" at the cursor into key and *value; false (the token
// passed over) when the token is not one.
bool readPair(Cursor* c, char (&key)[kMaxKey + 1], long* value)
{
    std::size_t n = 0;
    while (isKeyChar(c->peek())) {
        if (n < kMaxKey)
            key[n] = c->peek();
        ++n;
        ++c->at;
    }
    if (n == 0 || n > kMaxKey || c->peek() != '=') {
        c->skipToken();
        return false;
    }
    key[n] = '\0';
    ++c->at;
    const bool negative = c->peek() == '-';
    if (negative || c->peek() == '+')
        ++c->at;
    if (!isDigit(c->peek())) {
        c->skipToken();
        return false;
    }
    long v = 0;
    while (isDigit(c->peek())) {
        if (v < kValueCap)
            v = v * 10 + (c->peek() - '0');
        ++c->at;
    }
    if (c->peek() != '\0' && !isSeparator(c->peek())) {
        c->skipToken();
        return false;
    }
    *value = negative ? -v : v;
    return true;
}

std::uint16_t clampTo(long v, const ParamSpec& s)
{
    if (v < s.min)
        return s.min;
    if (v > s.max)
        return s.max;
    return static_cast<std::uint16_t>(v);
}

} // namespace

EffectState readParams(const char* text, const ParamSchema& schema)
{
    std::uint16_t values[kMaxParams] = {};
    const int count = schema.count < kMaxParams ? schema.count : kMaxParams;
    for (int i = 0; i < count; ++i)
        values[i] = schema.specs[i].fallback;
    Cursor c { text ? text : "", 0 };
    while (c.peek() != '\0') {
        if (isSeparator(c.peek())) {
            ++c.at;
            continue;
        }
        char key[kMaxKey + 1];
        long value = 0;
        if (!readPair(&c, key, &value))
            continue;
        for (int i = 0; i < count; ++i)
            if (strcasecmp(key, schema.specs[i].key) == 0)
                values[i] = clampTo(value, schema.specs[i]);
    }
    EffectState state = kTag;
    for (int i = 0; i < count; ++i)
        state |= EffectState { values[i] } << (16 * (2 - i));
    return state;
}

int paramOf(EffectState state, const ParamSchema& schema, int i)
{
    if (i < 0 || i >= schema.count || i >= kMaxParams)
        return 0;
    const ParamSpec& s = schema.specs[i];
    if ((state & kTagMask) != kTag)
        return s.fallback;
    const auto v = static_cast<long>((state >> (16 * (2 - i))) & 0xFFFFu);
    return clampTo(v, s);
}
