// SPDX-License-Identifier: GPL-3.0-or-later
#include "com/HResult.h"

#include <array>
#include <utility>

// Looks up the fixed English text for a status code by comparing it with each table row in turn. A
// code without a row gives an empty string, so callers must be ready for no text at all.
std::string SystemErrorText(HRESULT hr) {
    // The size must grow with the rows: one row too many does not compile, while a size that is
    // too large pads the table with zero codes and null texts.
    static constexpr std::array<std::pair<HRESULT, const char*>, 20> kTexts{{
        {S_OK, "The operation completed successfully."},
        {S_FALSE, "Incorrect function."},
        {E_NOTIMPL, "Not implemented"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_POINTER, "Invalid pointer"},
        {E_ABORT, "Operation aborted"},
        {E_FAIL, "Unspecified error"},
        {E_UNEXPECTED, "Catastrophic failure"},
        {E_ACCESSDENIED, "Access is denied."},
        {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
        {E_INVALIDARG, "The parameter is incorrect."},
        {DISP_E_TYPEMISMATCH, "Type mismatch."},
        {DISP_E_OVERFLOW, "Out of present range."},
        {DISP_E_BADINDEX, "Invalid index."},
        {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
        {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {CO_E_NOTINITIALIZED, "CoInitialize has not been called."},
        {CO_E_CLASSSTRING, "Invalid class string"},
        {RPC_E_CHANGED_MODE, "Cannot change thread mode after it is set."},
    }};
    // Codes must match exactly, success codes included, so S_FALSE finds its own row and not that
    // of S_OK.
    for (const auto& [code, text] : kTexts) {
        if (code == hr) {
            return text;
        }
    }
    return {};
}
