// A loaded character as the engine needs it: its description and its images by entry name.
#pragma once

#include "charfile/CharacterModel.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual const charfile::CharacterModel& Model() const = 0;
    // The image of an entry, decoded once; a null image when it cannot be decoded.
    virtual QImage Image(const std::string& entry) = 0;
    // The bytes of a WAV entry; empty when there is none.
    virtual QByteArray Sound(const std::string& entry) = 0;
};

} // namespace engine
