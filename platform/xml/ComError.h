#pragma once

// The error that the XML layer raises: a failing DOM call, or a node that an
// operation needs but that is missing (E_POINTER). Carries the HRESULT and a
// short text (ASCII, so it is also CP949).

#include "platform/base/WinTypes.h"

#include <stdexcept>
#include <string>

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
