// SPDX-License-Identifier: GPL-3.0-or-later
// A list of 8-bit strings kept by a control (a list box's items, a combo box's entries).
#pragma once

#include <string>

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual void Clear() = 0;
    // Appends `text` and returns its index.
    virtual int Add(const std::string& text) = 0;
    virtual int Count() const = 0;
    // Throws EListError "List index out of bounds (%d)" for an index outside 0..Count()-1.
    std::string Strings(int index) const;

protected:
    virtual std::string Get(int index) const = 0;
};
