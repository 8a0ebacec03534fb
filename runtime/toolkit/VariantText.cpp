// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/VariantText.h"

#include "text/CodePage.h"
#include "toolkit/Exception.h"
#include "translation/Tr.h"

using translation::Filled;
using translation::Tr;

namespace {

// Turns a variant into a narrow string. Empty and null variants give an empty string; the others
// go through VariantChangeType to a BSTR, and a failure throws with the source type named by
// TypeName.
const char* TypeName(VARTYPE type) {
    switch (type) {
    case VT_EMPTY:
        return "Empty";
    case VT_NULL:
        return "Null";
    case VT_I4:
        return "Integer";
    case VT_BSTR:
        return "OleStr";
    case VT_DISPATCH:
        return "Dispatch";
    default:
        return "Unknown";
    }
}

} // namespace

std::string VarToStr(const VARIANT& value) {
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) {
        return {};
    }
    OleVariant text;
    if (FAILED(VariantChangeType(text.Put(), &value, 0, VT_BSTR)) || text.Type() != VT_BSTR) {
        throw EVariantTypeCastError(
            Filled(Tr("toolkit", "Could not convert variant of type (%1) into type (String)"),
                   TypeName(value.vt)));
    }
    const BSTR bstr = text.Raw().bstrVal;
    // A null BSTR counts as an empty string, for which SysStringLen gives 0. Taking the length
    // from the BSTR keeps null characters inside the text.
    return FromWide(std::u16string_view(bstr ? bstr : u"", SysStringLen(bstr)));
}

std::string VarToStr(const OleVariant& value) {
    return VarToStr(value.Raw());
}
