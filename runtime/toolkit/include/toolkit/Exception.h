// SPDX-License-Identifier: GPL-3.0-or-later
// The failures that the toolkit and the program raise, each kind with its own class name so that
// a report can say what went wrong.
#pragma once

#include "com/HResult.h"

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }
    virtual const char* ClassName() const { return "Exception"; }

private:
    std::string message_;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

class EListError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EListError"; }
};

class EVariantTypeCastError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EVariantTypeCastError"; }
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EResNotFound"; }
};

class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReadError"; }
};

class EClassNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EClassNotFound"; }
};

class EOleError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EOleError"; }
};

class EIntfCastError : public Exception {
public:
    EIntfCastError() : Exception("Interface not supported") {}
    const char* ClassName() const override { return "EIntfCastError"; }
};

// A failing status. With no message of its own it takes the system's text for the status, or
// "OLE error %.8x" when the system has none.
class EOleSysError : public EOleError {
public:
    EOleSysError(const std::string& message, HRESULT errorCode);
    explicit EOleSysError(HRESULT errorCode) : EOleSysError(std::string(), errorCode) {}

    HRESULT ErrorCode() const { return errorCode_; }
    const char* ClassName() const override { return "EOleSysError"; }

private:
    HRESULT errorCode_;
};

// A failing status with the description that the failing object gave.
class EOleException : public EOleSysError {
public:
    EOleException(const std::string& message, HRESULT errorCode, std::string source = {})
        : EOleSysError(message, errorCode), source_(std::move(source)) {}

    const std::string& Source() const { return source_; }
    const char* ClassName() const override { return "EOleException"; }

private:
    std::string source_;
};

// The class name of any failure: ours say theirs, others are "Exception".
const char* ExceptionClassName(const std::exception& failure);
