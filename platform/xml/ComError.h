#pragma once

// The error that the XML layer raises: a failing DOM call, or a node that an
// operation needs but that is missing (E_POINTER). Carries the HRESULT and a
// short text (ASCII, so it is also CP949).

#include "platform/base/WinTypes.h"

#include <stdexcept>
#include <string>

// A typed value that is not a number of the asked type, or lies outside it.
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);

class ComError : public std::runtime_error {
public:
    ComError(HRESULT hr, const std::string& message)
        : std::runtime_error(message)
        , m_hr(hr)
    {
    }
    HRESULT hresult() const { return m_hr; }

private:
    HRESULT m_hr;
};
